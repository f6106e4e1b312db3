#!/usr/bin/env python3
"""Writes the seeds of the project-build fuzz target: whole projects as one input, the files
joined with "\\n--\\n" in the target's order (project, info, language list, two languages' texts,
version block, banner, package icon, icon/a.ico, b.ico)."""
import struct


def icon(seed):
    w = h = 16
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 1, 0, 0, 0, 0, 0, 0)
    table = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    xor = bytes(((y * 5 + seed) & 0x7F) for y in range(h) for _ in range(4))
    mask = bytes(0x0F for _ in range(h) for _ in range(4))
    block = header + table + xor + mask
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', w, h, 2, 0, 1, 1, len(block), 22) + block


def utf16(text):
    return b'\xff\xfe' + text.encode('utf-16-le')


def project(names):
    return ('[package]\r\n' + ''.join(f'{k}={v}\r\n' for k, v in names.items())).encode()


default = {'iconpackinfo': 'demo_iconpackinfo.txt', 'iconpacklang': 'demo_iconpacklang.txt', 'iconsrcdir': 'icon\\',
           'mainicon': 'mainicon.ico', 'outputdir': '', 'versioninfo': 'demo_versioninfo.bin',
           'bannerimage': 'demo_bannerimage.png'}
info = b'packname=Fuzz\r\nagreebutton=False\r\nshowiconbit=32\r\nshowiconwidth=32\r\nshowiconheight=32\r\n' \
       b'iconcount=2\r\niconname0=a.ico\r\niconname1=b.ico\r\n'
rest = [info, utf16('English\r\nDeutsch\r\n'), utf16('fontsize=9\r\n'), utf16('Read me.\r\n'),
        utf16('fontsize=10\r\n'), b'Plain readme', b'\x01\x02\x03\x04' * 4, b'\x89PNG\r\n\x1a\nbanner',
        icon(1), icon(2), icon(3)]


def seed(path, names):
    open(path, 'wb').write(b'\n--\n'.join([project(names)] + rest))


seed('whole.bin', default)
seed('outside-banner.bin', dict(default, bannerimage='../secret.bin'))
seed('dotted-names.bin', dict(default, iconpackinfo='.\\icon\\..\\demo_iconpackinfo.txt', versioninfo='../proj/demo_versioninfo.bin'))
