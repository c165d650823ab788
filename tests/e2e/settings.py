"""What the build tells the suite, through the environment ctest sets."""

import os

# The built program, and the folder of the sample test it is built with.
PROGRAM = os.environ.get("VELQUORA_E2E_PROGRAM", "")
# The test makers' tool built beside it.
CHECK_TOOL = os.environ.get("VELQUORA_E2E_CHECK_TOOL", "")
SAMPLES = os.environ.get("VELQUORA_E2E_SAMPLES", "")
# The administrator's tool for a test centre's results.
RESULTS_TOOL = os.environ.get("VELQUORA_E2E_RESULTS_TOOL", "")
# The version the program was built with, and the package made from this
# build (only for the suite of the installed program).
VERSION = os.environ.get("VELQUORA_E2E_VERSION", "")
PACKAGE = os.environ.get("VELQUORA_E2E_PACKAGE", "")
# Test data other programs made, read in place; may be absent.
SHARED_FIXTURES = os.environ.get("VELQUORA_SHARED_FIXTURES", "")
# How much longer than in the plain build every wait may be: the sanitizers
# slow the program down.
TIME_SCALE = float(os.environ.get("VELQUORA_E2E_TIME_SCALE", "1"))


def require_program():
    if not os.access(PROGRAM, os.X_OK):
        raise RuntimeError(f"VELQUORA_E2E_PROGRAM is not an executable program: {PROGRAM!r}")
