#!/usr/bin/env python3
"""Converts the frame buffer file that Xvfb writes with -fbdir (XWD, 32 bits a pixel) to a PNG.

Usage: xwd_to_png.py SCREEN_FILE OUT.png
"""
import struct, zlib, sys
data=open(sys.argv[1],'rb').read()
hdr=struct.unpack('>25I',data[:100])
header_size,_,_,depth,w,h=hdr[0],hdr[1],hdr[2],hdr[3],hdr[4],hdr[5]
bpl=hdr[12]; ncolors=hdr[19]; bpp=hdr[11]
off=header_size+ncolors*12
rows=[]
for y in range(h):
    line=data[off+y*bpl: off+y*bpl+w*4]
    row=bytearray(b'\0')
    for x in range(w):
        b,g,r,a=line[x*4:x*4+4]
        row+=bytes((r,g,b))
    rows.append(bytes(row))
raw=b''.join(rows)
def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
png=b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(raw,6))+chunk(b'IEND',b'')
open(sys.argv[2],'wb').write(png)
