"""Bounds on waiting in the end-to-end tests, stretched for a small or busy machine.

Every bound here is a bound for failing, never a pace for passing: a test waits for the state it needs (a
window shown, a process ended) and goes on the moment it is there. The bounds are those of an idle 8-core
developer machine, stretched by `slow_machine_factor()` on a smaller or busier one.
"""

import os
import time


def _factor_for(cores, load, machine_cores):
    """The stretch for a process that may run on `cores` of a machine with `machine_cores`, whose run queue
    is `load` long (the load average, machine-wide)."""
    # A Wine test keeps about four cores busy (llvmpipe's threads, wineserver, Xvfb, the test itself), so
    # fewer cores stretch every step; a run queue longer than the machine's cores stretches it again.
    cores, machine_cores = max(1, cores), max(1, machine_cores, cores)
    return max(1.0, 8.0 / cores) * max(1.0, min(3.0, load / machine_cores))


_factor = [None]


def slow_machine_factor():
    """How many times longer than on an idle 8-core machine a step may take here (at least 1).

    TOBRELLE_TIME_SCALE sets it; otherwise it follows the cores this process may run on and the load when
    the test started.
    """
    if _factor[0] is None:
        given = os.environ.get("TOBRELLE_TIME_SCALE")
        if given:
            _factor[0] = max(1.0, float(given))
        else:
            _factor[0] = _factor_for(len(os.sched_getaffinity(0)), os.getloadavg()[0], os.cpu_count() or 1)
    return _factor[0]


def bound(seconds):
    """A wall-clock bound of `seconds` on an idle machine, stretched for this one (see slow_machine_factor)."""
    return seconds * slow_machine_factor()


def wait_until(condition, what, timeout=10, interval=0.1):
    """Polls `condition` until it answers something true, and returns that; fails with `what` after
    `timeout` seconds (stretched for a slow machine)."""
    deadline = time.monotonic() + bound(timeout)
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} (waited {bound(timeout):.0f} s)")
        time.sleep(interval)
