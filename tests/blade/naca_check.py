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
- Sections as users have them, each camber point measured normal to the
  analytic mean line: sides of different point counts, thick sections,
  coordinates rounded to 6 digits with an open trailing edge, measurement
  noise, sections turned by any angle, a repeated side point, very dense
  sections, the lower side first, thick sections cambered far aft, evenly
  spaced thick sections, sides given from the trailing edge. Every point is
  written, with no convergence message, no undefined number and no inner
  row without a normal; a pair with one side given the other way round
  draws a warning and writes nothing. The largest sections are left out
  when PTK_SANITIZED is set (the sanitizer runs are for memory faults).
"""
import math
import os
import random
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



def shape(digits):
    """Camber, its position and thickness of a section named by its four
    digits, or given as such a triple."""
    if isinstance(digits, tuple):
        return digits
    return int(digits[0]) / 100.0, int(digits[1]) / 10.0, int(digits[2:]) / 100.0


def mean_line(digits, x):
    """Height and slope of the analytic mean line at x."""
    m, p, _ = shape(digits)
    if m == 0.0:
        return 0.0, 0.0
    if x < p:
        return m / p**2 * (2 * p * x - x**2), 2 * m / p**2 * (p - x)
    return m / (1 - p) ** 2 * ((1 - 2 * p) + 2 * p * x - x**2), 2 * m / (1 - p) ** 2 * (p - x)


def side_points(digits, n, sign, uniform=False, te=-0.1036):
    """One side (sign +1 upper, -1 lower) of n intervals from the formulas;
    te is the x^4 coefficient of the thickness (-0.1015: open trailing
    edge)."""
    m, _, t = shape(digits)
    pts = []
    for i in range(n + 1):
        x = i / n if uniform else 0.5 * (1.0 - math.cos(math.pi * i / n))
        yt = 5.0 * t * (0.2969 * math.sqrt(x) - 0.1260 * x - 0.3516 * x**2 + 0.2843 * x**3 + te * x**4)
        yc, dyc = mean_line(digits, x)
        th = math.atan(dyc) if m else 0.0
        pts.append((x - sign * yt * math.sin(th), yc + sign * yt * math.cos(th)))
    return pts


def deviation(digits, x, y):
    """Distance of (x, y) from the analytic mean line (foot point by Newton)."""
    u = min(max(x, 0.0), 1.0)
    for _ in range(6):
        yc, d = mean_line(digits, u)
        u = min(max(u - (-(x - u) - (y - yc) * d) / (1 + d * d), 0.0), 1.0)
    yc, _ = mean_line(digits, u)
    return math.hypot(x - u, y - yc)


def user_section(what, digits, n_upper, n_lower, tol, uniform=False, te=-0.1036, fmt="%.6f %.6f", noise=0.0,
                 seed=1, stagger=0.0, repeat=False, lower_first=False, reversed_sides=()):
    """The camber table of a section as a user has it, every point measured
    against the analytic mean line (turned with the section). reversed_sides
    names the sides ("upper", "lower") given from the trailing edge."""
    upper = side_points(digits, n_upper, 1, uniform, te)
    lower = side_points(digits, n_lower, -1, uniform, te)
    if repeat:
        upper.insert(1, upper[1])
        lower.insert(1, lower[1])
    if noise:
        rnd = random.Random(seed)
        upper = [(x + rnd.gauss(0, noise), y + rnd.gauss(0, noise)) if 0 < k < len(upper) - 1 else (x, y)
                 for k, (x, y) in enumerate(upper)]
        lower = [(x + rnd.gauss(0, noise), y + rnd.gauss(0, noise)) if 0 < k < len(lower) - 1 else (x, y)
                 for k, (x, y) in enumerate(lower)]
    if "upper" in reversed_sides:
        upper.reverse()
    if "lower" in reversed_sides:
        lower.reverse()
    c, s = math.cos(stagger), math.sin(stagger)
    turn = [(c * x - s * y, s * x + c * y) for x, y in upper], [(c * x - s * y, s * x + c * y) for x, y in lower]
    sets = turn[::-1] if lower_first else turn
    text = "\n".join([fmt % q for q in sets[0]] + ["&"] + [fmt % q for q in sets[1]]) + "\n"
    count = max(len(upper), len(lower))
    args = ["-all", "-m", str(count + 10)]
    if len(reversed_sides) == 1:
        # One side the other way round: a warning, and nothing for the pair.
        r = subprocess.run([os.path.join(BIN, "ptk_blade_camber")] + args, input=text, capture_output=True, text=True,
                           timeout=60)
        want = ("ptk_blade_camber: Warning: The two sides start at opposite ends of the section (both must run "
                "from the leading to the trailing edge); pair skipped.\n")
        if r.returncode != 0 or r.stdout or os.path.basename(r.stderr.split(":")[0]) != "ptk_blade_camber" or \
                not r.stderr.endswith(want[len("ptk_blade_camber"):]):
            failures.append("%s: status %d, stdout %r, stderr %r" % (what, r.returncode, r.stdout[:80], r.stderr))
        return
    out = run("ptk_blade_camber", args, text)
    messages = [line for line in out.splitlines() if line.startswith("#Camber")]
    if messages:
        failures.append("%s: %d convergence messages, the first %r" % (what, len(messages), messages[0]))
    rows = [line.split() for line in out.splitlines() if not line.startswith("#")]
    if len(rows) != count:
        failures.append("%s: %d camber points written, expected %d" % (what, len(rows), count))
    worst = 0.0
    for k, row in enumerate(rows):
        if any("nan" in v for v in row):
            failures.append("%s: an undefined number in %r" % (what, " ".join(row)))
            return
        if 0 < k < len(rows) - 1 and float(row[4]) == 0.0 and float(row[5]) == 0.0:
            failures.append("%s: row %d has no normal: %r" % (what, k, " ".join(row)))
            return
        x, y = float(row[0]), float(row[1])
        worst = max(worst, deviation(digits, c * x + s * y, -s * x + c * y))
    expect_near(what + " largest distance from the mean line", worst, 0.0, tol)


sanitized = bool(os.environ.get("PTK_SANITIZED"))
# Sides of different counts: the crossings lie at other indices on the
# shorter side.
for digits, n_upper, n_lower in (("2412", 1000, 950), ("2412", 1000, 500), ("2412", 1000, 1100), ("2412", 400, 320),
                                 ("2412", 400, 360), ("4421", 400, 380), ("0012", 330, 300)):
    user_section("NACA %s, %d/%d intervals" % (digits, n_upper, n_lower), digits, n_upper, n_lower, 2e-5)
# Thick sections: the mean of the sides' directions leans off the camber
# line's tangent.
for digits in ("4421", "2424"):
    for uniform in (False, True):
        user_section("NACA %s, 1000 %s intervals" % (digits, "uniform" if uniform else "cosine"), digits, 1000, 1000,
                     1e-5, uniform=uniform)
# Rounded to 6 digits as the tools write, with an open trailing edge.
for digits, n in (("2412", 1001), ("4421", 2000), ("2424", 1000)):
    user_section("NACA %s, %d intervals, %%g, open trailing edge" % (digits, n), digits, n, n, 2e-5, te=-0.1015,
                 fmt="%g %g")
# Measurement noise: the first midpoints give no direction.
for n in (1000, 1500):
    for seed in (1, 2, 3):
        user_section("NACA 2412, %d intervals, noise 1e-6, seed %d" % (n, seed), "2412", n, n, 3e-5, fmt="%.17g %.17g",
                     noise=1e-6, seed=seed)
# Turned by a stagger angle: the middle of a cut is moved to its x along
# the cut's tangent, which a wrong slope drives off.
user_section("NACA 2412, 400 intervals, turned by 45 degrees", "2412", 400, 400, 2e-5, stagger=math.pi / 4)
user_section("NACA 4421, 1000 intervals, turned by 60 degrees", "4421", 1000, 1000, 2e-5, stagger=math.pi / 3)
# A repeated side point.
user_section("NACA 2412, 200 intervals, point 1 repeated", "2412", 200, 200, 2e-5, repeat=True)
# The point next to the trailing edge of dense sections: each march goes
# its own way, forward ahead of the thickest point and backward behind it.
user_section("NACA 4421, 5000 intervals, the lower side first", "4421", 5000, 5000, 2e-5, lower_first=True)
for digits in ("2412", "6409"):
    user_section("NACA %s, 3000 intervals, %%g" % digits, digits, 3000, 3000, 2e-5, fmt="%g %g")
user_section("NACA-like (2.06 % at 40 %, 10.12 %), 2000 intervals, %g, open trailing edge",
             (0.0206, 0.4, 0.1012), 2000, 2000, 2e-5, te=-0.1015, fmt="%g %g")
for digits in ("0012", "4421"):
    for seed in (2, 4):
        user_section("NACA %s, 3000 intervals, noise 1e-6, seed %d" % (digits, seed), digits, 3000, 3000, 3e-5,
                     fmt="%.17g %.17g", noise=1e-6, seed=seed)
# The point next to the leading edge of a thick, evenly spaced section (its
# polygon sides lie up to 1e-4 off the profile there).
for te in (-0.1036, -0.1015):
    user_section("NACA 5224, 1000 uniform intervals, trailing edge %s" % ("closed" if te < -0.103 else "open"), "5224",
                 1000, 1000, 1e-4, uniform=True, te=te)
# Any orientation: the placement works in the frame of the chord.
for digits, n_upper, n_lower, degrees, fmt in (("6409", 1000, 800, 75, "%.6f %.6f"), ("4412", 1000, 700, 80, "%.6f %.6f"),
                                               ("4421", 1000, 1000, 90, "%.6f %.6f"), ("4421", 1000, 1000, 90, "%g %g"),
                                               ("2412", 400, 400, -135, "%.6f %.6f"), ("2412", 400, 400, 180, "%g %g")):
    user_section("NACA %s, %d/%d intervals, %s, turned by %d degrees" % (digits, n_upper, n_lower, fmt.split()[0],
                                                                          degrees),
                 digits, n_upper, n_lower, 2e-5, fmt=fmt, stagger=math.radians(degrees))
# Thick sections cambered far aft: cuts perpendicular to the camber line's
# tangent, not to a chord across its bend.
for digits, n in (("9730", 400), ("9730", 5000), ("6730", 5000), ("9624", 4000)):
    user_section("NACA %s, %d intervals" % (digits, n), digits, n, n, 2e-5)
# A side given from the trailing edge: a warning and nothing; both sides so
# given: the same camber line, from the trailing edge.
user_section("NACA 2412, 400 intervals, the upper side reversed", "2412", 400, 400, 2e-5, reversed_sides=("upper",))
user_section("NACA 2412, 400 intervals, the lower side reversed", "2412", 400, 400, 2e-5, reversed_sides=("lower",))
user_section("NACA 2412, 400 intervals, both sides reversed", "2412", 400, 400, 2e-5, reversed_sides=("upper", "lower"))
user_section("NACA 4421, 3000 intervals, %g, open, both sides reversed, turned by 33 degrees", "4421", 3000, 3000, 2e-5,
             te=-0.1015, fmt="%g %g", stagger=math.radians(33), reversed_sides=("upper", "lower"))
if not sanitized:
    user_section("NACA 4421, 20000 intervals", "4421", 20000, 20000, 2e-5)
    user_section("NACA 4421, 8000/6000 intervals, the lower side first", "4421", 8000, 6000, 2e-5, lower_first=True)
    user_section("NACA 9730, 20000 intervals", "9730", 20000, 20000, 2e-5)
    user_section("NACA 2412, 100000 intervals", "2412", 100000, 100000, 2e-5)
    # Rounded to 6 digits, neighbouring side points become equal next to
    # the edges: a repeated point is the one before it, with its normal.
    user_section("NACA 2412, 100000 intervals, %g, open trailing edge", "2412", 100000, 100000, 2e-5, fmt="%g %g",
                 te=-0.1015)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
