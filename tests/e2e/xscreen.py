"""Reads pixels straight from an X server over its local socket.

A grab through ImageMagick's `import` starts a process and takes about half
a second on a busy machine, too coarse to see a one-second pause reliably.
One GetImage request on our own connection takes milliseconds.
"""

import socket
import struct

from pixels import Image

_GET_IMAGE = 73
_Z_PIXMAP = 2
_GET_INPUT_FOCUS = 43
_CHANGE_KEYBOARD_CONTROL = 102
_AUTO_REPEAT_MODE = 0x80


class XScreenError(Exception):
    pass


class XScreen:
    """A connection to display :number that grabs areas of its root window."""

    def __init__(self, number):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.settimeout(10)
        self._socket.connect(f"/tmp/.X11-unix/X{number}")
        # Little-endian client, protocol 11.0, no authorisation: the suite's
        # own Xvfb takes local connections without any.
        self._socket.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        status, _, _, _, extra = struct.unpack("<BBHHH", self._read(8))
        setup = self._read(extra * 4)
        if status != 1:
            raise XScreenError(f"display :{number} refused the connection")
        vendor_length, = struct.unpack_from("<H", setup, 16)
        screens, formats = struct.unpack_from("<BB", setup, 20)
        if screens < 1:
            raise XScreenError(f"display :{number} has no screen")
        self._bits_per_pixel = {}
        offset = 32 + (vendor_length + 3) // 4 * 4
        for _ in range(formats):
            depth, bits, _ = struct.unpack_from("<BBB", setup, offset)
            self._bits_per_pixel[depth] = bits
            offset += 8
        self._root, = struct.unpack_from("<I", setup, offset)
        self.width, self.height = struct.unpack_from("<HH", setup, offset + 20)
        self._depth = setup[offset + 38]
        if self._depth != 24 or self._bits_per_pixel.get(24) != 32:
            raise XScreenError(f"display :{number} is not a 24-bit screen with 32-bit pixels")

    def close(self):
        self._socket.close()

    def grab(self, x=0, y=0, width=None, height=None):
        """The area's pixels as an Image; the whole screen by default."""
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        self._socket.sendall(struct.pack("<BBHIhhHHI", _GET_IMAGE, _Z_PIXMAP, 5, self._root,
                                         x, y, width, height, 0xFFFFFFFF))
        reply = self._read(32)
        while reply[0] > 1:
            # An event every client gets, such as MappingNotify when xdotool
            # changes the keyboard's mapping to type a key.
            reply = self._read(32)
        if reply[0] == 0:
            raise XScreenError(f"GetImage of {width}x{height}+{x}+{y} failed with X error {reply[1]}")
        length, = struct.unpack_from("<I", reply, 4)
        data = self._read(length * 4)
        # ZPixmap at 32 bits per pixel, little-endian: blue, green, red, unused.
        rgb = bytearray(width * height * 3)
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return Image(width, height, bytes(rgb), x, y)

    def set_key_repeat(self, on):
        """Turns the repeat of held keys on or off for the whole display."""
        self._socket.sendall(struct.pack("<BxHII", _CHANGE_KEYBOARD_CONTROL, 3, _AUTO_REPEAT_MODE, 1 if on else 0))
        # A request with a reply after it: once that comes, the change is made.
        self._socket.sendall(struct.pack("<BxH", _GET_INPUT_FOCUS, 1))
        while True:
            reply = self._read(32)
            if reply[0] == 0:
                raise XScreenError(f"changing the key repeat failed with X error {reply[1]}")
            if reply[0] == 1:
                return

    def _read(self, count):
        chunks = []
        while count:
            chunk = self._socket.recv(min(count, 1 << 20))
            if not chunk:
                raise XScreenError("the X server closed the connection")
            chunks.append(chunk)
            count -= len(chunk)
        return b"".join(chunks)
