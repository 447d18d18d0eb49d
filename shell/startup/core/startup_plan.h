#pragma once
// What the start-up routine does for a command line, decided before anything is shown, so that every
// switch can be checked without starting a window.

#include <string_view>

namespace tobrelle::startup {

enum class StartupOutcome {
  EndAtOnce,          // another instance is showing, or a switch the shell does not serve
  Preview,            // the still picture inside the host window
  ReportMissingVisual, // Tobrelle.dll is not beside the shell: the message, then the end
  Configure,          // the settings dialog, modally; the end when it closes
  Show,               // show mode
};

struct StartupFacts {
  bool anotherInstanceShowing = false;  // a window titled "Tesvarin_Main" or "<Tobrelle>" exists
  bool visualProgramPresent = false;    // Tobrelle.dll can be opened for reading in the shell's folder
};

struct StartupPlan {
  StartupOutcome outcome = StartupOutcome::EndAtOnce;
  bool loadSettings = false;  // every switch but the preview reads the settings before the check
  bool hideCursor = false;    // only "S": an empty command line leaves the cursor alone
};

// `visualProgramPresent` is only consulted after the settings are loaded; the preview never asks.
StartupPlan PlanStartup(std::string_view arguments, const StartupFacts& facts);

}  // namespace tobrelle::startup
