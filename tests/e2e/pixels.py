"""Screen pixels and what the screens draw with them: the amber
seven-segment digits and the texts."""

import hashlib

AMBER = (236, 152, 0)  # a lit segment
UNLIT = (38, 0, 0)  # an unlit segment
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)


class Image:
    """RGB pixels, row by row, three bytes each, of an area of the screen
    whose top left corner is (left, top). Coordinates are the screen's."""

    def __init__(self, width, height, rgb, left=0, top=0):
        self.width = width
        self.height = height
        self.rgb = rgb
        self.left = left
        self.top = top

    def pixel(self, x, y):
        at = ((y - self.top) * self.width + x - self.left) * 3
        return tuple(self.rgb[at:at + 3])

    def pixels(self):
        for at in range(0, len(self.rgb), 3):
            yield tuple(self.rgb[at:at + 3])

    def crop(self, x, y, width, height):
        inside = (self.left <= x and x + width <= self.left + self.width
                  and self.top <= y and y + height <= self.top + self.height)
        if not inside:
            raise ValueError(f"{width}x{height}+{x}+{y} lies outside the grab {self.width}x{self.height}"
                             f"+{self.left}+{self.top}")
        rows = []
        for row in range(y - self.top, y - self.top + height):
            start = (row * self.width + x - self.left) * 3
            rows.append(self.rgb[start:start + width * 3])
        return Image(width, height, b"".join(rows), x, y)

    def count(self, colour):
        """How many pixels have exactly this colour."""
        wanted = bytes(colour)
        found, at = 0, self.rgb.find(wanted)
        while at >= 0:
            if at % 3 == 0:  # a match across two pixels is none
                found += 1
            at = self.rgb.find(wanted, at + 1)
        return found

    def plain(self):
        """Whether every pixel has the same colour, as in a window not yet drawn."""
        return self.rgb == self.rgb[:3] * (self.width * self.height)

    def only(self, colour):
        return self.rgb == bytes(colour) * (self.width * self.height)

    def digest(self):
        return hashlib.sha256(self.rgb).hexdigest()

    def save_ppm(self, path):
        with open(path, "wb") as file:
            file.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)


class DigitStyle:
    """Where a slanted digit's segments lie in its cell: the area it fills,
    the segments' thickness and how far its top leans right of its bottom."""

    def __init__(self, left, top, width, height, thickness, slant):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.thickness, self.slant = thickness, slant

    def segment_centres(self):
        """The middle of segments a (top), b (top right), c (bottom right),
        d (bottom), e (bottom left), f (top left) and g (middle)."""
        half = self.thickness / 2
        left, right = half, self.width - self.slant - half
        top, bottom, middle = half, self.height - half, self.height / 2
        upright = [
            ((left + right) / 2, top), (right, (top + middle) / 2), (right, (middle + bottom) / 2),
            ((left + right) / 2, bottom), (left, (middle + bottom) / 2), (left, (top + middle) / 2),
            ((left + right) / 2, middle),
        ]
        return [(int(self.left + x + self.slant * (self.height - y) / self.height), int(self.top + y))
                for x, y in upright]


QUIZ_DIGIT = DigitStyle(1, 1, 46, 71, 8, 5)  # in a 48 x 73 cell
EVALUATION_DIGIT = DigitStyle(1, 1, 22, 33, 3.5, 2.5)  # in a 25 x 35 cell

_DIGITS = {
    "abcdef": 0, "bc": 1, "abdeg": 2, "abcdg": 3, "bcfg": 4,
    "acdfg": 5, "acdefg": 6, "abc": 7, "abcdefg": 8, "abcdfg": 9,
}


class NotADigit(Exception):
    pass


def read_digit(image, x, y, style):
    """The digit drawn in the cell at (x, y) of image, or None when the cell
    shows no segment at all. Raises NotADigit for anything else."""
    lit = ""
    colours = []
    for name, (dx, dy) in zip("abcdefg", style.segment_centres()):
        colour = image.pixel(x + dx, y + dy)
        colours.append(colour)
        if colour == AMBER:
            lit += name
        elif colour != UNLIT:
            lit += "?"
    if all(colour not in (AMBER, UNLIT) for colour in colours):
        return None
    if lit not in _DIGITS:
        raise NotADigit(f"segment centres at ({x}, {y}) show {colours}")
    return _DIGITS[lit]
