"""The lifetime every end-to-end session shares: a server of the test's own (an X server, a compositor), the
programs the test starts on it, and their files numbered in the order they started.

A ProgramSession stops its programs by process id when it closes, the last started first, even when the test
failed half-way, and then its server. A subclass says in `open` how its server starts and in `stop_server`
how it ends.
"""

import os


class ProgramSession:
    """Programs of one test and the server they run on; use it as a context manager."""

    def __init__(self, folder):
        self.dir = folder
        self._programs = []
        self._counter = 0

    def __enter__(self):
        try:
            self.open()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def open(self):
        """Starts the session's server."""
        raise NotImplementedError

    def close(self):
        self.stop_programs()
        self.stop_server()

    def stop_server(self):
        """Ends what `open` started."""

    def stop_programs(self):
        """Stops every program the session started, the last started first."""
        for program in reversed(self._programs):
            program.stop()
        self._programs.clear()

    def numbered_paths(self, *endings):
        """Paths in the session's folder for the next program's files (or a picture), one per ending, numbered
        in the order they were made ("03-name.log")."""
        self._counter += 1
        return [os.path.join(self.dir, f"{self._counter:02d}{ending}") for ending in endings]

    def adopt(self, program):
        """Makes `program` (one with a `stop`) one the session stops when it closes; returns it."""
        self._programs.append(program)
        return program
