# Writes a contact sheet of PNG shots (8-bit RGB, as xwd2png writes them): contact_sheet.py out.png a.png b.png ...
import struct, sys, zlib


def read_png(path):
    d = open(path, 'rb').read()
    i, idat, w, h = 8, b'', 0, 0
    while i < len(d):
        n = struct.unpack('>I', d[i:i + 4])[0]
        t, c = d[i + 4:i + 8], d[i + 8:i + 8 + n]
        if t == b'IHDR':
            w, h = struct.unpack('>II', c[:8])
        elif t == b'IDAT':
            idat += c
        i += 12 + n
    raw = zlib.decompress(idat)
    return w, h, [raw[y * (w * 3 + 1) + 1:(y + 1) * (w * 3 + 1)] for y in range(h)]


def chunk(t, data):
    return struct.pack('>I', len(data)) + t + data + struct.pack('>I', zlib.crc32(t + data) & 0xffffffff)


def main():
    out_path, files = sys.argv[1], sys.argv[2:]
    scale, cols = 4, 4
    ims = [read_png(f) for f in files]
    cw, ch = max(i[0] for i in ims) // scale, max(i[1] for i in ims) // scale
    rows_n = (len(ims) + cols - 1) // cols
    out = [bytearray(cw * cols * 3) for _ in range(ch * rows_n)]
    for k, (w, h, rows) in enumerate(ims):
        ox, oy = (k % cols) * cw, (k // cols) * ch
        for y in range(h // scale):
            r = rows[y * scale]
            for x in range(w // scale):
                out[oy + y][(ox + x) * 3:(ox + x) * 3 + 3] = r[x * scale * 3:x * scale * 3 + 3]
    w, h = cw * cols, ch * rows_n
    body = zlib.compress(b''.join(b'\x00' + bytes(r) for r in out))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    open(out_path, 'wb').write(png + chunk(b'IDAT', body) + chunk(b'IEND', b''))


main()
