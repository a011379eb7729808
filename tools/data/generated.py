"""Steps every data generator here shares: the block of English texts a generator keeps in the
text source between its two marker lines, and writing the outputs or, with --check, naming the
ones that are out of date (the test that runs the check fails then)."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LOCALIZATION = os.path.join(ROOT, "tools", "data", "localization_en.txt")


def localization_with(begin, end, texts):
    """The text source with the block between `begin` and `end` replaced by `texts` (which holds
    both markers), or with `texts` appended when the block is not there yet."""
    with open(LOCALIZATION, encoding="utf-8", newline="") as handle:
        current = handle.read()
    start, stop = current.find(begin), current.find(end)
    if start < 0 or stop < 0:
        base = current if current.endswith("\n") else current + "\n"
        return base + texts
    return current[:start] + texts + current[stop + len(end):]


def write_or_check(outputs, script, checked, written):
    """Writes each path's text, or with --check compares them; prints `checked` or `written`.
    Returns the exit code."""
    if "--check" in sys.argv[1:]:
        stale = []
        for path, text in outputs.items():
            try:
                with open(path, encoding="utf-8", newline="") as handle:
                    current = handle.read()
            except OSError:
                current = None
            if current != text:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            sys.stderr.write("out of date (run python3 tools/data/%s): %s\n"
                             % (script, ", ".join(stale)))
            return 1
        if checked:
            print(checked)
        return 0
    for path, text in outputs.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as handle:
            handle.write(text)
    if written:
        print(written)
    return 0
