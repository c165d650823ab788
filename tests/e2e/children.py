"""What every process the suite starts runs before its program: it is to
end with the suite, even when the suite itself is killed (a ctest timeout),
so that no server or program is left behind on a shared machine."""

import ctypes
import signal

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def end_with_the_suite():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
