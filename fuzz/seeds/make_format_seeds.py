#!/usr/bin/env python3
"""Writes small seed files for the fuzz targets of the image codecs, the image
loader, INI, ZIP, model, project and package definition files into bmp/, pcx/,
tga/, image/, ini/, int/, zip/, model/ and project/ beside this script."""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(HERE, folder, name), "wb") as f:
        f.write(data)


# Images: 4x2 pixels each; indices and colours follow a simple pattern.
W, H = 4, 2
INDICES = [(x + 2 * y) % 4 for y in range(H) for x in range(W)]
PALETTE = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
RGB = [PALETTE[i] for i in INDICES]


def bmp8():
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += bytes(4 * (256 - len(PALETTE)))
    rows = b"".join(bytes(INDICES[y * W:(y + 1) * W]) for y in reversed(range(H)))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    return header + info + palette + rows


def bmp24():
    row_size = (3 * W + 3) // 4 * 4
    rows = b"".join(b"".join(bytes(reversed(RGB[y * W + x])) for x in range(W)).ljust(
        row_size, b"\0") for y in reversed(range(H)))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, -H, 1, 24, 0, len(rows), 0, 0, 0, 0)
    return header + info + rows


def bmp_rle8():
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # A run, a move three pixels on, end of line; a run, end of bitmap.
    rows = bytes([2, 1, 0, 2, 3, 0, 0, 0, 4, 2, 0, 1])
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 1, len(rows), 0, 0, 4, 0)
    return header + info + palette + rows


write("bmp", "indexed8.bmp", bmp8())
write("bmp", "rgb24-top-down.bmp", bmp24())
write("bmp", "rle8.bmp", bmp_rle8())


def pcx_rle(row):
    out = b""
    for value in row:
        if value >= 0xC0:
            out += bytes([0xC1])
        out += bytes([value])
    return out


def pcx(bits, planes, plane_rows, rle=True, tail=b""):
    bytes_per_line = (W * bits + 7) // 8
    bytes_per_line += bytes_per_line % 2
    palette16 = b"".join(bytes(c) for c in PALETTE) + bytes(48 - 3 * len(PALETTE))
    header = struct.pack("<BBBBHHHHHH", 0x0A, 5, 1 if rle else 0, bits, 0, 0, W - 1, H - 1, 72,
                         72)
    header += palette16 + bytes([0, planes]) + struct.pack("<HH", bytes_per_line, 1)
    header += bytes(128 - len(header))
    body = b""
    for y in range(H):
        for plane in plane_rows(y):
            line = bytes(plane) + bytes(bytes_per_line - len(plane))
            body += pcx_rle(line) if rle else line
    return header + body + tail


def pack_bits(values, bits):
    out, acc, used = [], 0, 0
    for v in values:
        acc = (acc << bits) | v
        used += bits
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return out


pcx_palette = bytes([0x0C]) + b"".join(bytes(c) for c in PALETTE) + bytes(3 * (256 - 4))
row8 = lambda y: [INDICES[y * W:(y + 1) * W]]
write("pcx", "indexed8.pcx", pcx(8, 1, row8, tail=pcx_palette))
write("pcx", "indexed8-raw.pcx", pcx(8, 1, row8, rle=False, tail=pcx_palette))
write("pcx", "rgb24.pcx", pcx(8, 3, lambda y: [[RGB[y * W + x][c] for x in range(W)]
                                               for c in range(3)]))
write("pcx", "rgba32.pcx", pcx(8, 4, lambda y: [[(RGB[y * W + x] + (200,))[c] for x in range(W)]
                                                for c in range(4)]))
write("pcx", "indexed4.pcx", pcx(4, 1, lambda y: [pack_bits(INDICES[y * W:(y + 1) * W], 4)]))
write("pcx", "planar1x4.pcx", pcx(1, 4, lambda y: [
    pack_bits([(INDICES[y * W + x] >> p) & 1 for x in range(W)], 1) for p in range(4)]))


def tga(image_type, bits, pixels, colour_map=None, map_bits=24, first=0, descriptor=0,
        footer=False):
    cmap = b""
    if colour_map is not None:
        size = map_bits // 8
        cmap = b"".join(struct.pack("<I", c)[:size] for c in colour_map)
    header = struct.pack("<BBBHHBHHHHBB", 0, 1 if colour_map is not None else 0, image_type,
                         first, len(colour_map or []), map_bits if colour_map else 0, 0, 0, W,
                         H, bits, descriptor)
    data = header + cmap + pixels
    if footer:
        data += struct.pack("<II", 0, 0) + b"TRUEVISION-XFILE.\0"
    return data


def bgr(c):
    r, g, b = c
    return (r << 16) | (g << 8) | b


def tga_rle(pixel_bytes, size):
    # One run packet for the first two pixels, raw packets after it.
    out = bytes([0x81]) + pixel_bytes[:size]
    rest = pixel_bytes[2 * size:]
    count = len(rest) // size
    return out + bytes([count - 1]) + rest


bottom_up = lambda values: [values[y * W + x] for y in reversed(range(H)) for x in range(W)]
write("tga", "mapped8.tga", tga(1, 8, bytes(bottom_up(INDICES)),
                                [bgr(c) for c in PALETTE]))
write("tga", "mapped8-first2-map16.tga", tga(1, 8, bytes(i + 2 for i in bottom_up(INDICES)),
                                             [0x7C00, 0x03E0, 0x001F, 0x7FE0], 16, first=2))
true24 = b"".join(bytes(reversed(c)) for c in bottom_up(RGB))
write("tga", "true24.tga", tga(2, 24, true24, footer=True))
true32 = b"".join(bytes(reversed(c)) + bytes([128]) for c in RGB)
write("tga", "true32-top-down.tga", tga(2, 32, true32, descriptor=0x28))
write("tga", "grey8-rle.tga", tga(11, 8, tga_rle(bytes(i * 60 for i in INDICES), 1)))
true16 = b"".join(struct.pack("<H", 0x8000 | ((c[0] >> 3) << 10) | ((c[1] >> 3) << 5) |
                              (c[2] >> 3)) for c in RGB)
write("tga", "true16-rle.tga", tga(10, 16, tga_rle(true16, 2), descriptor=1))


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(colour_type, bit_depth, rows, palette=None, transparency=None):
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, bit_depth, colour_type, 0, 0, 0))
    if palette:
        data += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if transparency:
        data += png_chunk(b"tRNS", transparency)
    raw = b"".join(b"\0" + row for row in rows)
    data += png_chunk(b"IDAT", zlib.compress(raw, 9))
    return data + png_chunk(b"IEND", b"")


def gif():
    # 2-bit codes kept at 3 bits by a clear code before every pixel.
    codes = []
    for i in INDICES:
        codes += [4, i]
    codes.append(5)
    acc, used, out = 0, 0, bytearray()
    for code in codes:
        acc |= code << used
        used += 3
        while used >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            used -= 8
    if used:
        out.append(acc)
    table = b"".join(bytes(c) for c in PALETTE)
    data = b"GIF89a" + struct.pack("<HHBBB", W, H, 0x81, 0, 0) + table
    data += b"\x21\xf9\x04\x01\x00\x00\x03\x00"  # index 3 is transparent
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, W, H, 0) + bytes([2])
    data += bytes([len(out)]) + bytes(out) + b"\x00\x3b"
    return data


# A baseline 8x8 JPEG (colour, 4:2:0), 299 bytes.
JPEG = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318281a1816"
    "16183123251d283a333d3c3933383740485c4e404457453738506d51575f626768673e4d71797064785c6567"
    "63ffdb0043011112121815182f1a1a2f63423842636363636363636363636363636363636363636363636363"
    "6363636363636363636363636363636363636363636363636363ffc000110800080008030122000211010311"
    "01ffc4001500010100000000000000000000000000000006ffc4001610010101000000000000000000000000"
    "00001461ffc4001501010100000000000000000000000000000406ffc4001811000301010000000000000000"
    "000000000004155152ffda000c03010002110311003f0099ab4052cb5b915458d3ffd9")

rows8 = [bytes(INDICES[y * W:(y + 1) * W]) for y in range(H)]
rows_rgba = [b"".join(bytes(RGB[y * W + x]) + bytes([x * 80]) for x in range(W)) for y in range(H)]
write("image", "indexed8.png", png(3, 8, rows8, PALETTE, b"\x00"))
write("image", "rgba.png", png(6, 8, rows_rgba))
write("image", "grey2.png", png(0, 2, [bytes(pack_bits(INDICES[y * W:(y + 1) * W], 2))
                                       for y in range(H)]))
write("image", "baseline.jpg", JPEG)
write("image", "indexed.gif", gif())
write("image", "indexed8.bmp", bmp8())
write("image", "indexed8.pcx", pcx(8, 1, row8, tail=pcx_palette))
write("image", "true24.tga", tga(2, 24, true24, footer=True))

# INI text: header lines, raw lines, CRLF and LF, Windows-1252 bytes.
write("ini", "settings.ini",
      "; settings\r\n[Pellisca]\r\nUnrealTournamentDirectory=C:\\UnrealTournament\r\n"
      "LastProject=abcSkinsRed.plk\r\n\r\n[Recent Files]\r\nFile1=a.plk\r\nFile2=b.plk\r\n")
write("ini", "mixed-ends.ini",
      b"[Groups]\nred=Red Team\r\n# note\n[Sec#1 (a<b>)]\n Key = Value = more \n=empty\n")
write("ini", "windows-text.ini", b"[Model]\r\nName=Caf\xe9 \x80\r\nAuthor=\x93q\x94\r\n")
write("ini", "no-end.ini", "[General]\r\nModel=abc\r\nBrightness=50")


def zip_bytes(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data, method in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
    return buffer.getvalue()


write("zip", "stored-and-deflated.zip", zip_bytes([
    ("a.txt", b"plain text\n", zipfile.ZIP_STORED),
    ("b.bmp", bmp8(), zipfile.ZIP_DEFLATED),
    ("folder/c.ini", b"[x]\r\ny=1\r\n" * 8, zipfile.ZIP_DEFLATED)]))
write("zip", "empty.zip", zip_bytes([]))
write("zip", "one-empty-entry.zip", zip_bytes([("empty", b"", zipfile.ZIP_DEFLATED)]))

# Model files: the second layout plain and packed (with a wire bitmap), the first layout.
second = ("[Model]\r\nName=Fuzz Model\r\nFormatVersion=2\r\nPrefix=fuz\r\nGame=UT\r\n"
          "Mesh=Fuzz.FuzzMesh\r\n3DFile=Fuzz_d.3d\r\nMirrorX=Yes\r\nTalkTextureIndex=4\r\n"
          "Preset1=Front;0;-200;0;0;0;0\r\nPreset2=Side;200;0;0\r\n\r\n"
          "[Section1]\r\nName=Body\r\nTeam=Need\r\nTextureSize=256x256\r\n\r\n"
          "[Section2]\r\nName=Head\r\nFace=Need\r\nDefault=Need\r\nMasked=Yes\r\n"
          "FormatTeamFace=%SKIN%%SECTION0%T_%TEAM%%FACE%\r\n\r\n"
          "[Section4]\r\nName=Talk\r\nTalkTexture=Yes\r\nNoINT=Yes\r\nTextureSize=64x64\r\n")
write("model", "second-layout.plke", second)
write("model", "first-layout.plke",
      "[Model]\r\nName=Old Model\r\nPrefix=old\r\nSection1=Body\r\nSection2=Head\r\n"
      "FormatDefault=%SKIN%%SECTION%\r\nFormatTalk=%SKIN%5%FACE%\r\n")
write("model", "packed.plkez", zip_bytes([
    ("Fuzz.plke", second.encode(), zipfile.ZIP_DEFLATED),
    ("FuzzWire1.bmp", bmp8(), zipfile.ZIP_DEFLATED),
    ("FuzzWire2.bmp", bmp8(), zipfile.ZIP_STORED)]))

# Project files for the target's model "abc" (sections 1 Body, 2 Head, 3 Belt)
# and its home folder's red.bmp and blue.bmp.
write("project", "two-skins.plk",
      "[General]\r\nModel=abc\r\nOnlyFirstMipMap=0\r\nBrightness=60\r\nSaturation=40\r\n"
      "ServerSupport=1\r\nUMODURL=http://example.org\r\n\r\n"
      "[Groups]\r\nredx=Red\r\nbare=Bare\r\n\r\n"
      "[redx#1#<Red Team> (t_0)]\r\nIdentifier=t_0\r\nDescription=<Red Team>\r\n"
      "Filename=red.bmp\r\n\r\n"
      "[redx#2#<Blue Team>John (t_1john)]\r\nIdentifier=t_1john\r\n"
      "Description=<Blue Team>John\r\nFilename=blue.bmp\r\n\r\n"
      "[bare#3#Belt (m)]\r\nIdentifier=m\r\nDescription=Belt\r\nFilename=missing.bmp\r\n")
write("project", "kept-sections.plk",
      "[General]\r\nModel=ABC\r\n[Groups]\r\nskin=Skin\r\n"
      "[skin#9#Nine (t_0)]\r\nIdentifier=t_0\r\nFilename=red.bmp\r\n"
      "[other#1#Other (t_0)]\r\nIdentifier=t_0\r\nFilename=blue.bmp\r\n")
write("project", "cut-off.plk",
      "[General]\r\nModel=abc\r\n[Groups]\r\nredx=Red\r\n[redx#1#<Red Team> (t_0)]\r\n"
      "Identifier=t_0\r\nDescription=<Red")

# Package definition files as the game check reads them: a skin pack, one in
# UTF-16 with its mark, one with a UTF-8 mark and unquoted descriptions, one
# without [Public], and one whose [Public] section runs past the 32767
# characters the game keeps.
SKINS = ("[Public]\r\n"
         "Object=(Name=tsolSkinsRed.t_0,Class=Texture,Description=\"Red Team\")\r\n"
         "Object=(Name=tsolSkinsRed.t_1John,Class=Texture,Description=\"John\")\r\n"
         "Object=(Name=tsolSkinsRed.Group.h_0,Class=Texture)\r\n"
         "Object=(Name=Botpack.TMale1,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
         "[Setup]\r\nGroup=SkinPack\r\n")
write("int", "skins.int", SKINS)
write("int", "utf16.int", b"\xff\xfe" + SKINS.replace("John", "J\u00f6rg \U0001F600").encode("utf-16-le"))
write("int", "marked-unquoted.int",
      b"\xef\xbb\xbf[public]\nObject=(Name=abcSkins.t_0,Class=texture,Description=Red Team)\n"
      b"Object=(Class=Texture,Description= ,Name=abcSkins.t_1)\n")
write("int", "no-public.int", "[Private]\r\nObject=(Name=a.b,Class=Texture)\r\n")
write("int", "long-public.int", "[Public]\r\n" + "".join(
    "Object=(Name=bigSkins.t_%d,Class=Texture,Description=\"%s\")\r\n" % (i, "x" * 60)
    for i in range(290)))
