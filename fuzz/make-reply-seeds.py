#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seeds of fuzz_replies: complete, valid receiver replies for each
exchange (the first byte picks it), so the fuzzer starts past the CRCs."""
import os
import struct
import sys
import zlib

MAGIC = b"dUDAzAvE"
ACK, READY, IDENTIFY_END, DATA_END, BLOCK = 0x00, 0x04, 0x11, 0x21, 0x30


def packet(code, length=0):
    return MAGIC + bytes([0, code]) + struct.pack(">H", length)


def block(payload):
    return packet(BLOCK, len(payload) + 4) + payload + struct.pack(">I", zlib.crc32(payload) & 0xFFFFFFFF)


def identify():
    payload = bytearray(96)
    payload[32:32 + 16] = b"QIRA 7000 HW 2.1"
    payload[64:64 + 8] = b"1.23.004"
    return bytes([0]) + packet(ACK) + block(bytes(payload)) + packet(IDENTIFY_END)


def read(blocks):
    image = bytearray(2048 * blocks)
    image[0:8] = b"dudazave"
    image[10] = 3 if blocks == 64 else 1
    out = bytes([1]) + packet(ACK)
    for b in range(blocks):
        out += block(bytes(image[b * 2048:(b + 1) * 2048]))
    return out + packet(DATA_END)


def upload(selector, blocks):
    return bytes([selector]) + packet(ACK) + packet(READY) + packet(ACK) * (blocks + 1)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "seeds", "fuzz_replies")
    os.makedirs(out, exist_ok=True)
    seeds = {
        "identify.bin": identify(),
        "read32.bin": read(32),
        "write.bin": upload(2, 64),
        # The harness's firmware file: 4 blocks of 4096 after the header.
        "firmware.bin": upload(3, 4),
        "bootloader.bin": upload(4, 4),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
