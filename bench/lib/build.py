"""Configuring and building the benchmark targets in a build folder."""

import os
import subprocess
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
DEFAULT_BUILD = TOP / "build-bench"


def build_targets(build: Path, targets: list[str], reconfigure: bool = False) -> Path:
    """Configures build (Release, benchmarks on, tests off) when it has not
    been configured yet, or again when reconfigure asks (once packages it
    looks for are installed), builds targets with at most two jobs, and
    returns the folder the programs are in."""
    if reconfigure or not (build / "build.ninja").exists():
        subprocess.run(
            ["cmake", "-S", str(TOP), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
             "-DVELQUORA_BENCH=ON", "-DVELQUORA_TESTS=OFF"],
            check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "-j2", "--target", *targets], check=True,
                   stdout=subprocess.DEVNULL)
    return build / "bin"


def qt_environment(platform: str, display: str | None = None) -> dict[str, str]:
    """The environment a Qt program runs in for one platform plugin, without
    the warnings about a missing runtime folder."""
    env = dict(os.environ)
    runtime = Path("/tmp") / f"vq-bench-runtime-{os.getuid()}"
    runtime.mkdir(mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = str(runtime)
    env["QT_QPA_PLATFORM"] = platform
    if display:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    return env
