import struct, sys, zlib
d = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', d[:100])
hsize, ver, fmt, depth, w, hgt = h[0], h[1], h[2], h[3], h[4], h[5]
bpl = h[12]; bpp = h[11]; ncolors = h[19]
off = hsize + ncolors * 12
rows = []
for y in range(hgt):
    line = d[off + y * bpl: off + y * bpl + w * 4]
    out = bytearray()
    for x in range(w):
        b, g, r = line[4*x], line[4*x+1], line[4*x+2]
        out += bytes((r, g, b))
    rows.append(b'\x00' + bytes(out))
def chunk(t, data):
    return struct.pack('>I', len(data)) + t + data + struct.pack('>I', zlib.crc32(t + data) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, hgt, 8, 2, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(b''.join(rows), 6)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
