#!/usr/bin/env python3
"""Checks the blade tools against NACA 4-digit sections made from the
standard formulas (tests/fixtures/naca4.py).

    naca_check.py BINDIR

- NACA 2412, 100 cosine-spaced intervals, the two sides as two sets:
  ptk_blade_camber -all converges at every point, its camber line lies
  within 2e-4 and its thickness within 1e-4 of the analytic ones at the
  same x.
- NACA 0012: the camber line is zero.
- ptk_blade_analysis on the analytic camber table of NACA 2412 (x, mean
  line, thickness at x = 0, 0.01, ..., 1; chord (0, 0) to (1, 0)) reports
  2 % camber at 40 % and 12 % thickness at 30 %.
- The pipe ptk_blade_camber -all | ptk_blade_analysis on the section gives
  the same values within the resolution of 100 intervals.
- Dense NACA 2412 sections, 400 and 1000 cosine-spaced intervals: every
  camber point is written, with no convergence message, within 2e-5 of the
  analytic camber line and 1e-4 of the thickness, and the pipe gives the
  camber and thickness and their positions closely. (On such sections the
  march alone loses most points aft of the nose; the camber tool places
  them another way.)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import naca4  # noqa: E402

BIN = sys.argv[1]
failures = []


def run(tool, args, text):
    r = subprocess.run([os.path.join(BIN, tool)] + args, input=text, capture_output=True, text=True, timeout=60)
    if r.returncode != 0 or r.stderr:
        failures.append("%s %s: status %d, stderr %r" % (tool, args, r.returncode, r.stderr))
    return r.stdout


def sides(digits, n):
    upper, lower = naca4.section(digits, n)
    return "\n".join(naca4.text(upper) + ["&"] + naca4.text(lower)) + "\n"


def table_rows(out):
    return [[float(v) for v in line.split()] for line in out.splitlines() if not line.startswith("#")]


def results(out):
    values = {}
    for line in out.splitlines():
        if line.startswith("#") and ":" in line:
            key, _, value = line[1:].partition(":")
            try:
                values[key] = float(value)
            except ValueError:
                pass
    return values


def expect_near(what, value, want, tol):
    if value is None:
        failures.append("%s: not written" % what)
    elif not abs(value - want) <= tol:
        failures.append("%s: %r, expected %r within %g" % (what, value, want, tol))


def check_camber_table(what, out, n, camber_tol, thickness_tol):
    """Every camber point of an -all table of NACA 2412 written, each on the
    analytic mean line and thickness within the tolerances."""
    rows = table_rows(out)
    if len(rows) != n + 1:
        failures.append("%s: %d camber points written, expected %d" % (what, len(rows), n + 1))
    worst_c = worst_t = 0.0
    for row in rows:
        x = min(max(row[0], 0.0), 1.0)
        yc, t = naca4.camber("2412", x)
        worst_c = max(worst_c, abs(row[1] - yc))
        worst_t = max(worst_t, abs(row[2] - t))
    expect_near(what + " largest camber deviation", worst_c, 0.0, camber_tol)
    expect_near(what + " largest thickness deviation", worst_t, 0.0, thickness_tol)


# NACA 2412: camber line and thickness against the formulas.
camber_out = run("ptk_blade_camber", ["-all"], sides("2412", 100))
check_camber_table("NACA 2412", camber_out, 100, 2e-4, 1e-4)

# NACA 0012: a symmetric section has a zero camber line.
rows0 = table_rows(run("ptk_blade_camber", ["-all"], sides("0012", 40)))
if len(rows0) != 41:
    failures.append("NACA 0012: %d camber points written, expected 41" % len(rows0))
for row in rows0:
    expect_near("NACA 0012 camber at x=%g" % row[0], row[1], 0.0, 0.0)

# The analytic camber table.
lines = ["#Leading Edge: 0 0", "#Trailing Edge: 1 0"]
for i in range(101):
    x = i / 100.0
    yc, t = naca4.camber("2412", x)
    lines.append("%.9f %.9f %.9f" % (x, yc, t))
analytic = results(run("ptk_blade_analysis", [], "\n".join(lines) + "\n"))
expect_near("analytic Pos. Max. Camber", analytic.get("Pos. Max. Camber"), 40.0, 1e-9)
expect_near("analytic Max. Camber", analytic.get("Max. Camber"), 2.0, 1e-9)
expect_near("analytic Pos. Max. Thickness", analytic.get("Pos. Max. Thickness"), 30.0, 1e-9)
expect_near("analytic Max. Thickness", analytic.get("Max. Thickness"), 12.0, 0.002)

# The pipe from the section.
piped = results(run("ptk_blade_analysis", [], camber_out))
expect_near("piped Pos. Max. Camber", piped.get("Pos. Max. Camber"), 40.0, 1.0)
expect_near("piped Max. Camber", piped.get("Max. Camber"), 2.0, 0.01)
expect_near("piped Pos. Max. Thickness", piped.get("Pos. Max. Thickness"), 30.0, 1.0)
expect_near("piped Max. Thickness", piped.get("Max. Thickness"), 12.0, 0.01)

# Dense sections.
for n in (400, 1000):
    out = run("ptk_blade_camber", ["-all"], sides("2412", n))
    what = "NACA 2412, %d intervals" % n
    messages = [line for line in out.splitlines() if line.startswith("#Camber")]
    if messages:
        failures.append("%s: %d convergence messages, the first %r" % (what, len(messages), messages[0]))
    check_camber_table(what, out, n, 2e-5, 1e-4)
    piped = results(run("ptk_blade_analysis", [], out))
    expect_near(what + " piped Pos. Max. Camber", piped.get("Pos. Max. Camber"), 40.0, 0.5)
    expect_near(what + " piped Max. Camber", piped.get("Max. Camber"), 2.0, 0.001)
    expect_near(what + " piped Pos. Max. Thickness", piped.get("Pos. Max. Thickness"), 30.0, 0.5)
    expect_near(what + " piped Max. Thickness", piped.get("Max. Thickness"), 12.0, 0.005)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
