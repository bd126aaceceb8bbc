#!/usr/bin/env python3
"""Writes small seed files for the model file readers' fuzz targets into
unreal3d/, threeds/, milkshape/ and painter3d/ beside this script."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, name), "wb") as f:
        f.write(data)


def pack_vertex(x, y, z):
    # Inverse of the reader's unpacking: (x, y, z) = (-b, -a, c).
    a = int(round(-y * 8)) & 0x7FF
    b = int(round(-x * 8)) & 0x7FF
    c = int(round(z * 4)) & 0x3FF
    return a | (b << 11) | (c << 22)


def unreal3d(polys, vertices_per_frame, frame_size=None):
    n = len(vertices_per_frame[0])
    data = struct.pack("<HH", len(polys), n) + bytes(44)
    for (v0, v1, v2, ptype, tex) in polys:
        data += struct.pack("<HHHBB6BBB", v0, v1, v2, ptype, 0, 0, 0, 255, 0, 0, 255, tex, 0)
    size = frame_size if frame_size is not None else 4 * n
    anim = struct.pack("<HH", len(vertices_per_frame), size)
    for frame in vertices_per_frame:
        body = b"".join(struct.pack("<I", pack_vertex(*v)) for v in frame)
        anim += body + bytes(size - len(body))
    return struct.pack("<H", len(data)) + data + anim


def chunk(cid, body):
    return struct.pack("<HI", cid, 6 + len(body)) + body


def threeds(release, objects):
    editor = b""
    for name, verts, uvs, faces, groups in objects:
        mesh = chunk(0x4110, struct.pack("<H", len(verts)) +
                     b"".join(struct.pack("<3f", *v) for v in verts))
        if uvs:
            mesh += chunk(0x4140, struct.pack("<H", len(uvs)) +
                          b"".join(struct.pack("<2f", *t) for t in uvs))
        fbody = struct.pack("<H", len(faces)) + b"".join(struct.pack("<4H", *f, 7) for f in faces)
        for gname, gfaces in groups:
            fbody += chunk(0x4130, gname.encode() + b"\0" + struct.pack("<H", len(gfaces)) +
                           b"".join(struct.pack("<H", g) for g in gfaces))
        mesh += chunk(0x4120, fbody)
        editor += chunk(0x4000, name.encode() + b"\0" + chunk(0x4100, mesh))
    return chunk(0x4D4D, chunk(0x0002, struct.pack("<I", release)) + chunk(0x3D3D, editor))


def milkshape(verts, tris, groups, materials, frames=30):
    out = b"MS3D000000" + struct.pack("<i", 4)
    out += struct.pack("<H", len(verts))
    for v in verts:
        out += struct.pack("<B3fbB", 0, *v, -1, 1)
    out += struct.pack("<H", len(tris))
    for (idx, s, t) in tris:
        out += struct.pack("<H3H9f3f3fBB", 0, *idx, *([0.0] * 9), *s, *t, 1, 0)
    out += struct.pack("<H", len(groups))
    for name, members, mat in groups:
        out += struct.pack("<B32sH", 0, name.encode(), len(members))
        out += b"".join(struct.pack("<H", m) for m in members) + struct.pack("<b", mat)
    out += struct.pack("<H", len(materials))
    for name in materials:
        out += struct.pack("<32s", name.encode()) + bytes(361 - 32)
    out += struct.pack("<ffi", 24.0, 0.0, frames)
    return out


def painter3d(meshes):
    lines = ["Voodoo Ascii File"]
    for verts, uvs, tris in meshes:
        lines.append("TriM")
        lines.append("Coor")
        lines += ["  Vect %s,%s,%s" % v for v in verts]
        lines.append("}")
        lines.append("UVCo")
        lines += ["  Vect %s,%s" % t for t in uvs]
        lines.append("}")
        for tri in tris:
            lines.append("MshT")
            lines += ["  CNUV %d,0,%d" % c for c in tri]
            lines.append("}")
    return ("\r\n".join(lines) + "\r\n").encode()


quad = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
write("unreal3d", "two-frames", unreal3d(
    [(0, 1, 2, 0, 1), (0, 2, 3, 1, 1), (1, 2, 3, 8, 2)],
    [quad, [(x + 1, y, z - 2) for x, y, z in quad]]))
write("unreal3d", "padded-frames", unreal3d(
    [(0, 1, 2, 2, 0), (2, 3, 0, 3, 3)], [quad, quad, quad], frame_size=32))

write("threeds", "two-objects", threeds(3, [
    ("Body", quad, [(0, 0), (1, 0), (1, 1), (0, 1)], [(0, 1, 2), (0, 2, 3)],
     [("SKIN1", [0]), ("SKIN2", [1])]),
    ("Head", quad[:3], [], [(0, 1, 2)], []),
]))
write("threeds", "release2", threeds(2, [("Box", quad, [(0, 0)] * 4, [(0, 1, 2)], [("M", [0])])]))

write("milkshape", "grouped", milkshape(
    quad, [((0, 1, 2), (0, 1, 1), (0, 0, 1)), ((0, 2, 3), (0, 1, 0), (0, 1, 1))],
    [("body", [0], 0), ("loose", [1], -1)], ["SKIN1", "SKIN2"]))

write("painter3d", "two-meshes", painter3d([
    (quad, [(0.25, 0.25), (0.75, 0.25), (0.75, 0.75), (0.25, 0.75)],
     [((1, 1), (2, 2), (3, 3)), ((1, 4), (3, 3), (4, 4))]),
    (quad[:3], [(0.1, 0.9), (0.6, 0.1), (0.9, 0.9)], [((1, 1), (2, 2), (3, 3))]),
]))
