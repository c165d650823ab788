"""Where things are on the two screens, relative to their window, and how
to read them off a grab of the whole screen."""

from pixels import AMBER, BLACK, BLUE, EVALUATION_DIGIT, QUIZ_DIGIT, WHITE, read_digit

QUIZ_SIZE = (777, 596)
EVALUATION_SIZE = (379, 450)
EVALUATION_NAME = "総評"


def on_screen(screen, rectangle):
    """A rectangle (x, y, width, height) of a screen's window, in the
    screen's coordinates."""
    x, y, width, height = rectangle
    return screen.x + x, screen.y + y, width, height


class QuizScreen:
    QUESTION = (48, 48, 681, 281)
    DIGIT = (112, 352, 48, 73)
    ANSWERS = [(29, 456 + 32 * k, 720, 32) for k in range(3)]
    CLOSE_IMAGE = (752, 4, 19, 17)

    def __init__(self, geometry):
        self.x, self.y = geometry[0], geometry[1]
        self.bounds = (self.x, self.y) + QUIZ_SIZE

    def area(self, image, rectangle):
        x, y, width, height = rectangle
        return image.crop(self.x + x, self.y + y, width, height)

    def digit(self, image):
        """The countdown digit, or None while the digit area is empty."""
        return read_digit(image, self.x + self.DIGIT[0], self.y + self.DIGIT[1], QUIZ_DIGIT)

    def digit_area_black(self, image):
        return self.area(image, self.DIGIT).only(BLACK)

    def question(self, image):
        """The question label's pixels, which tell one question from another."""
        return self.area(image, self.QUESTION)

    def shows_a_question(self, image):
        """White text on the question label and blue text on every answer."""
        return (self.question(image).count(WHITE) > 0
                and all(self.area(image, answer).count(BLUE) > 0 for answer in self.ANSWERS))

    def without_digit(self, image):
        """The window's pixels with the countdown digit blacked out, so that
        two grabs of one question compare alike whatever second they show."""
        window = image.crop(*self.bounds)
        rgb = bytearray(window.rgb)
        x, y, width, height = self.DIGIT
        for row in range(y, y + height):
            start = (row * window.width + x) * 3
            rgb[start:start + width * 3] = bytes(width * 3)
        window.rgb = bytes(rgb)
        return window

    def answer_point(self, k):
        x, y, width, height = self.ANSWERS[k]
        return self.x + x + width // 4, self.y + y + height // 2

    def close_point(self):
        x, y, width, height = self.CLOSE_IMAGE
        return self.x + x + width // 2, self.y + y + height // 2


class EvaluationScreen:
    # The digit windows of the background picture, rows 1 to 3, and the
    # top left corner of each row's three digit boxes, hundreds first.
    DIGIT_WINDOWS = [(275, 38, 80, 44), (275, 123, 80, 44), (275, 208, 80, 44)]
    DIGIT_BOXES = [[(278 + 24 * place, top) for place in range(3)] for top in (42, 128, 214)]
    CLOSE_BUTTON = (120, 392, 153, 42)
    # Each row's gauge: 200 pixels that its black cover leaves in view from the left.
    GAUGE_LEFT, GAUGE_WIDTH, GAUGE_TOPS = 44, 200, (73, 158, 243)

    def __init__(self, geometry):
        self.x, self.y = geometry[0], geometry[1]
        self.bounds = (self.x, self.y) + EVALUATION_SIZE

    def window(self, image):
        return image.crop(*self.bounds)

    def percentages(self, image):
        """Each row's three digits as a text ("066"), or None for a row whose
        digit boxes are empty."""
        rows = []
        for boxes in self.DIGIT_BOXES:
            digits = [read_digit(image, self.x + x, self.y + y, EVALUATION_DIGIT) for x, y in boxes]
            if all(digit is None for digit in digits):
                rows.append(None)
            elif any(digit is None for digit in digits):
                raise AssertionError(f"a row with some digits missing: {digits}")
            else:
                rows.append("".join(map(str, digits)))
        return rows

    def gauge_shown(self, image, row):
        """How many pixels of the row's gauge show, from its left end."""
        y = self.y + self.GAUGE_TOPS[row] + 4
        shown = 0
        for x in range(self.x + self.GAUGE_LEFT, self.x + self.GAUGE_LEFT + self.GAUGE_WIDTH):
            red, _, blue = image.pixel(x, y)
            if red != 255 or blue != 0:
                break
            shown += 1
        return shown

    def amber_outside_digit_windows(self, image):
        window = self.window(image)
        inside = sum(window.crop(self.x + x, self.y + y, width, height).count(AMBER)
                     for x, y, width, height in self.DIGIT_WINDOWS)
        return window.count(AMBER) - inside

    def close_point(self):
        x, y, width, height = self.CLOSE_BUTTON
        return self.x + x + width // 2, self.y + y + height // 2
