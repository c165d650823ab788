"""What the build tells the suite, through the environment ctest sets."""

import os

# The built program, and the folder of the sample test it is built with.
PROGRAM = os.environ.get("VELQUORA_E2E_PROGRAM", "")
# The test makers' tool, whose preview draws the program's screens.
CHECKER = os.environ.get("VELQUORA_E2E_CHECKER", "")
SAMPLES = os.environ.get("VELQUORA_E2E_SAMPLES", "")
# Test data other programs made, read in place; may be absent.
SHARED_FIXTURES = os.environ.get("VELQUORA_SHARED_FIXTURES", "")
# How much longer than in the plain build every wait may be: the sanitizers
# slow the program down.
TIME_SCALE = float(os.environ.get("VELQUORA_E2E_TIME_SCALE", "1"))


def require_program():
    if not os.access(PROGRAM, os.X_OK):
        raise RuntimeError(f"VELQUORA_E2E_PROGRAM is not an executable program: {PROGRAM!r}")
