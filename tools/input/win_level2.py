#!/usr/bin/env python3
"""Writes the touch script that plays level 2 from the first tap to the win,
win_level2.jsonl: the lobby guard grabbed from behind and thrown at the patrol guard (as
throw_lobby_guard_at_patrol_level2.jsonl plays it), both pieces picked up, the office guard
slapped, the prison broken, the reward claimed. The guards'
routes and timings are part of the plan: when level 2 changes, replay the script with
--dump-state at a few frame counts and move the steps to where the guards now are.

A plan is a list of steps in world coordinates (metres, x to the right and z up the
screen, as the game camera looks at the level from the south):
  ("crawl", [(x, z), ...])   drag so the head steers along the points in turn
  ("drag", heading, seconds) hold the drag toward `heading` (degrees, 0 up the screen,
                             90 to the right); for a lunge at a guard who shoots back,
                             whose hits pull the head back along its path
  ("at", (x, z), yaw)        where the head is after a drag (read off a state dump)
  ("wait", seconds)          finger up, nothing happens
  ("until", t)               finger up until `t` seconds since the start
  ("reverse", seconds)       hold the reverse button
  ("tap", (x, y))            tap a screen point (pixels, origin bottom-left)
The head is steered the way a finger does it: the finger goes down once and its offset
from the touch-down point says where to crawl. A small model of the crawl (speed, turn
rate and physics step of the octopus prefab) tells when to change the offset, so the
script is open-loop but lands where the plan says as long as nothing pushes the head.

win_level2_540x960.jsonl is the same script for a 540x960 screen.

Run: python3 tools/input/win_level2.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The octopus prefab's crawl (tools/levels/rig.py) and the physics step of the level rig.
MOVE_SPEED = 2.2       # m/s
TURN_SPEED = 200.0     # degrees/s
STEP = 0.02            # s
FRAME = 1.0 / 60       # the headless frame
# Where the finger works the play area (clear of the buttons) and how far it drags.
TOUCH = (540, 1000)
DRAG = 220
REVERSE_BUTTON = (910, 250)   # the play view's reverse button, 1080x1920 pixels
CLAIM_BUTTON = (540, 770)     # the finish card's claim button
REACHED = 0.25         # a point counts as reached this close (m)
RESTEER = 4.0          # degrees of change that make the finger move

START_HEAD = (0.0, -9.9)   # level 2's head at the start, facing +z
START_YAW = 0.0


class Script:
    def __init__(self):
        self.events = []
        self.t = 1.0            # the level shows its menu first
        self.head = START_HEAD
        self.yaw = START_YAW    # degrees, 0 along +z, 90 along +x
        self.down = False
        self.last_dir = None

    def at(self, t):
        return round(t, 3)

    def pointer(self, phase, x, y):
        self.events.append({"t": self.at(self.t), "pointer": phase, "x": round(x), "y": round(y)})

    def finger_up(self):
        if self.down:
            x, y = self.finger
            self.pointer("up", x, y)
            self.t += 0.1
            self.down = False
            self.last_dir = None

    def steer(self, heading):
        """Moves the finger so the drag points along `heading` degrees."""
        if self.last_dir is not None and abs(_angle_between(heading, self.last_dir)) < RESTEER:
            return
        a = math.radians(heading)
        x, y = TOUCH[0] + DRAG * math.sin(a), TOUCH[1] + DRAG * math.cos(a)
        if not self.down:
            self.pointer("down", *TOUCH)
            self.t += FRAME
            self.down = True
        self.pointer("move", x, y)
        self.finger = (x, y)
        self.last_dir = heading

    def crawl(self, points):
        for target in points:
            while _distance(self.head, target) > REACHED:
                heading = math.degrees(math.atan2(target[0] - self.head[0], target[1] - self.head[1]))
                self.steer(heading)
                # One physics step of the crawl: forward first, then the turn.
                a = math.radians(self.yaw)
                self.head = (self.head[0] + math.sin(a) * MOVE_SPEED * STEP,
                             self.head[1] + math.cos(a) * MOVE_SPEED * STEP)
                turn = _angle_between(heading, self.yaw)
                self.yaw += max(-TURN_SPEED * STEP, min(TURN_SPEED * STEP, turn))
                self.t += STEP

    def drag(self, heading, seconds):
        self.steer(heading)
        self.t += seconds
        # The model no longer knows where the head is; later steps say so with "at".
        self.head, self.yaw = None, heading

    def place(self, head, yaw):
        self.head, self.yaw = head, yaw

    def replay(self, name):
        """Plays another script of this folder first (its finger ends lifted)."""
        with open(os.path.join(HERE, name)) as f:
            events = [json.loads(line) for line in f if line.strip()]
        self.events += events
        self.t = max(e["t"] for e in events) + 0.3

    def wait(self, seconds):
        self.finger_up()
        self.t += seconds

    def tap(self, point, hold=0.1):
        self.finger_up()
        self.pointer("down", *point)
        self.t += hold
        self.pointer("up", *point)
        self.t += 0.1

    def reverse(self, seconds, back_to=None):
        """Holds the reverse button; the head retraces its path (the model puts it at
        `back_to`, facing `yaw`, when given)."""
        self.tap(REVERSE_BUTTON, hold=seconds)
        if back_to is not None:
            self.head, self.yaw = back_to

    def write(self, name, scale=1.0):
        """Writes the script for a screen `scale` times the 1080x1920 the plan is made on."""
        path = os.path.join(HERE, name)
        with open(path, "w") as f:
            for e in self.events:
                if scale != 1.0 and "x" in e:
                    e = dict(e, x=round(e["x"] * scale), y=round(e["y"] * scale))
                f.write(json.dumps(e) + "\n")
        print("wrote", os.path.relpath(path), len(self.events), "events, ends at", self.at(self.t), "s")


def _distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def _angle_between(a, b):
    """a - b wrapped to (-180, 180]."""
    d = (a - b) % 360.0
    return d - 360.0 if d > 180 else d


def play(plan):
    s = Script()
    for kind, arg, *rest in plan:
        if kind == "crawl":
            s.crawl(arg)
        elif kind == "drag":
            s.drag(arg, *rest)
        elif kind == "at":
            s.place(arg, *rest)
        elif kind == "wait":
            s.wait(arg)
        elif kind == "replay":
            s.replay(arg)
        elif kind == "until":
            s.wait(max(0.0, arg - s.t))
        elif kind == "reverse":
            s.reverse(arg, *rest)
        elif kind == "tap":
            s.tap(arg)
    s.finger_up()
    return s




# The lobby guard grabbed and thrown at the patrol guard as it comes down into the lobby,
# as throw_lobby_guard_at_patrol_level2.jsonl plays it; then home, the piece by the lobby's
# south-west plant, home again and the straight way through the doorway to the aisle.
TWO_GUARDS = [("replay", "throw_lobby_guard_at_patrol_level2.jsonl"), ("reverse", 4.0, (START_HEAD, START_YAW)),
              ("crawl", [(-3.4, -8.4)]), ("reverse", 2.0, (START_HEAD, START_YAW)),
              ("crawl", [(1.4, -6.0), (2.6, -3.2), (2.6, -0.6), (0.6, 3.0)])]


# Over to the aisle's piece and straight at the office guard by the west wall, who sees the
# head and shoots (each pull-back comes back along the same line) until it slaps him.
OFFICE_GUARD = [("crawl", [(0.2, 5.4)]), ("drag", -38, 4.0), ("wait", 1.0)]


# Back a little so the budget reaches the prison in the north-east corner, then slap it.
PRISON = [("reverse", 1.2), ("at", (0.02, 5.53), -38.0), ("crawl", [(1.6, 8.9), (3.4, 10.3)]), ("wait", 1.0)]


# The finish card shows two seconds after the win and counts the reward up for one more.
CLAIM = [("wait", 4.0), ("tap", CLAIM_BUTTON)]


def main():
    win = play(TWO_GUARDS + OFFICE_GUARD + PRISON + CLAIM)
    win.write("win_level2.jsonl")
    # The same touches on a small portrait phone (--screen 540x960).
    win.write("win_level2_540x960.jsonl", scale=0.5)


if __name__ == "__main__":
    main()
