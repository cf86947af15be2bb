#!/usr/bin/python3
"""Gives the uninstaller makensis writes a version resource of its own: makensis makes it from
the installer's own header, so that it would describe itself as the installer. Run by makensis
on the uninstaller before it packs it (!uninstfinalize): the version resource's FileDescription
and OriginalFilename are set, in place, and the installer's integrity check sum is written
again to match.
Usage: uninstaller_version.py UNINSTALLER DESCRIPTION ORIGINAL_FILENAME"""
import struct
import sys
import zlib

RT_VERSION = 16
# What the exe header of NSIS leaves out of the integrity check: the DOS header's 512 bytes.
NSIS_CRC_START = 512


def fail(message):
    sys.exit(f"uninstaller_version.py: {message}")


def align(offset):
    return (offset + 3) & ~3


def parse_node(data, offset):
    """One node of VS_VERSIONINFO: (key, type, value bytes, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = align(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[position:position + size]
    position = align(position + size)
    children = []
    while position < end:
        child, child_end = parse_node(data, position)
        children.append(child)
        position = align(child_end)
    return (key, kind, value, children), end


def write_node(node):
    key, kind, value, children = node
    head = key.encode("utf-16-le") + b"\0\0"
    body = bytearray(head)
    body += b"\0" * (align(6 + len(body)) - 6 - len(body))
    body += value
    for child in children:
        body += b"\0" * (align(6 + len(body)) - 6 - len(body))
        body += write_node(child)
    value_length = len(value) // 2 if kind == 1 else len(value)
    return struct.pack("<HHH", 6 + len(body), value_length, kind) + bytes(body)


def with_strings(node, strings):
    key, kind, value, children = node
    if key in strings and kind == 1:
        value = (strings.pop(key) + "\0").encode("utf-16-le")
    return (key, kind, value, [with_strings(child, strings) for child in children])


def version_resource(exe):
    """The file offset and size of the version resource's data, and where its size is kept."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[pe:pe + 4] != b"PE\0\0":
        fail("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", exe, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", exe, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resources_rva = struct.unpack_from("<I", exe, directories + 2 * 8)[0]
    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", exe, table + 40 * i) for i in range(sections)]

    def at(rva):
        for size, address, raw_size, raw in spans:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        fail(f"no section holds RVA {rva:#x}")

    base = at(resources_rva)

    def entry(directory, wanted=None):
        named, numbered = struct.unpack_from("<12xHH", exe, directory)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", exe, directory + 16 + 8 * i)
            if wanted is None or ident == wanted:
                return target
        fail("no version resource")

    level = entry(base, RT_VERSION)
    for _ in range(2):  # the resource's name, then its language
        if not level & 0x80000000:
            fail("the version resource's directory is not where a directory should be")
        level = entry(base + (level & 0x7FFFFFFF))
    data_rva, size = struct.unpack_from("<II", exe, base + level)
    return at(data_rva), size, base + level + 4


def main():
    if len(sys.argv) != 4:
        fail("usage: uninstaller_version.py UNINSTALLER DESCRIPTION ORIGINAL_FILENAME")
    path, description, original = sys.argv[1:]
    exe = bytearray(open(path, "rb").read())
    if struct.unpack_from("<I", exe, len(exe) - 4)[0] != zlib.crc32(exe[NSIS_CRC_START:-4]):
        fail("no integrity check sum at the end, where NSIS writes it")
    offset, size, size_field = version_resource(exe)
    node, _ = parse_node(exe, offset)
    if write_node(node) != exe[offset:offset + size]:
        fail("the version resource is not laid out as this script writes one")
    strings = {"FileDescription": description, "OriginalFilename": original}
    block = write_node(with_strings(node, strings))
    if strings:
        fail(f"the version resource has no {', '.join(strings)}")
    if len(block) > size:
        fail(f"the uninstaller's version resource needs {len(block)} bytes, the installer's has {size}")
    exe[offset:offset + size] = block + b"\0" * (size - len(block))
    struct.pack_into("<I", exe, size_field, len(block))
    # The check sum NSIS writes last, over all but the DOS header and itself.
    struct.pack_into("<I", exe, len(exe) - 4, zlib.crc32(exe[NSIS_CRC_START:-4]))
    open(path, "wb").write(exe)


main()
