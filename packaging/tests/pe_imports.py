"""The DLLs a PE file imports, read from its import directory, and those it delay-loads.

GNU ld links dlltool's delay-import libraries without filling in the delay-import directory (the
program's own delay-load helper finds the descriptors, Windows never looks for them), so where that
directory is empty the descriptors are found where they lie: 32 bytes each, attributes 1 (RVAs), the RVA
of a DLL name, then of the module handle, the import address table and the name table, all inside the
image."""

import struct


def _read_cstring(data, offset):
    end = data.index(b"\0", offset)
    return data[offset:end].decode("ascii")


def imported_dlls(path):
    """(imports, delay_imports): the DLL names, lower case, of the two directories in table order."""
    imports, delayed = _read_imports(path)
    return imports, [dll for dll, _ in delayed]


def empty_delay_slots(path):
    """(DLL, index) of every delay-load import slot that does not point into the image: such a slot is
    jumped through at the first call instead of reaching the thunk that loads the DLL."""
    _, delayed = _read_imports(path)
    return [(dll, i) for dll, slots in delayed for i, inside in enumerate(slots) if not inside]


def _read_imports(path):
    with open(path, "rb") as f:
        data = f.read()
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise AssertionError(f"{path} is not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    if magic == 0x20B:  # PE32+
        image_base = struct.unpack_from("<Q", data, optional + 24)[0]
        directories = optional + 112
    else:
        image_base = struct.unpack_from("<I", data, optional + 28)[0]
        directories = optional + 96
    table = optional + optional_size

    def offset_of(rva):
        for i in range(sections):
            size, address, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise AssertionError(f"{path}: RVA {rva:#x} lies in no section")

    def directory(index):
        return struct.unpack_from("<II", data, directories + 8 * index)

    pointer = 8 if magic == 0x20B else 4

    def slots(iat, names):
        """For each import of a delay descriptor (its name table ends with 0): its slot points into the image."""
        result = []
        for i in range(100000):
            entry = int.from_bytes(data[offset_of(names) + pointer * i:][:pointer], "little")
            if entry == 0:
                return result
            value = int.from_bytes(data[offset_of(iat) + pointer * i:][:pointer], "little")
            result.append(image_base < value < image_base + image_size)
        return result

    image_size = struct.unpack_from("<I", data, optional + 56)[0]
    imports = []
    rva, size = directory(1)
    if rva:
        pos = offset_of(rva)
        while True:
            lookup, _, _, name, iat = struct.unpack_from("<IIIII", data, pos)
            if not (lookup or name or iat):
                break
            imports.append(_read_cstring(data, offset_of(name)).lower())
            pos += 20
    delayed = []
    rva, size = directory(13)
    if not rva:
        for i in range(sections):
            _, raw_size, raw = struct.unpack_from("<III", data, table + 40 * i + 12)
            for pos in range(raw, raw + raw_size - 32, 4):
                attributes, name, module, iat, names = struct.unpack_from("<IIIII", data, pos)
                if attributes != 1 or not all(0 < r < image_size for r in (name, module, iat, names)):
                    continue
                try:
                    dll = _read_cstring(data, offset_of(name))
                except (AssertionError, ValueError, UnicodeDecodeError):
                    continue
                if dll.lower().endswith(".dll"):
                    delayed.append((dll.lower(), slots(iat, names)))
    else:
        pos = offset_of(rva)
        while True:
            attributes, name = struct.unpack_from("<II", data, pos)
            if not name:
                break
            # Without bit 0 the descriptor holds virtual addresses (the old form), not RVAs.
            delayed.append((_read_cstring(data, offset_of(name if attributes & 1 else name - image_base)).lower(), []))
            pos += 32
    return imports, delayed
