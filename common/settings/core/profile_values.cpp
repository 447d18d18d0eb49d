#include "common/settings/core/profile_values.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tobrelle::common {
namespace {

constexpr std::uint32_t kValueBufferSize = 256;
constexpr std::size_t kNameBufferSize = 128;

// Section and key travel in fixed 128-byte buffers: the name, its NUL, then blanks. A longer name is
// cut so that the buffer always keeps its terminating NUL; the platform reads up to that NUL.
using NameBuffer = std::array<char, kNameBufferSize>;

NameBuffer ToNameBuffer(const std::string& name) {
  NameBuffer buffer;
  buffer.fill(' ');
  const std::size_t length = std::min(std::strlen(name.c_str()), kNameBufferSize - 1);
  std::memcpy(buffer.data(), name.data(), length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace

std::string ReadIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                         const std::string& file) {
  std::array<char, kValueBufferSize> buffer{};
  profile.GetString(section.c_str(), key.c_str(), "", buffer.data(), kValueBufferSize, file.c_str());
  // Up to the first NUL, and never past the buffer, whatever the call left in it.
  return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

bool WriteIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& file) {
  const NameBuffer sectionBuffer = ToNameBuffer(section);
  const NameBuffer keyBuffer = ToNameBuffer(key);
  return profile.WriteString(sectionBuffer.data(), keyBuffer.data(), value.c_str(), file.c_str());
}

}  // namespace tobrelle::common
