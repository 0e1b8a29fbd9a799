#!/usr/bin/env python3
"""Regenerates the level rig's prefabs and every scene of the build from their scripts.

Run from anywhere: python3 tools/levels/build.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import back_range  # noqa: E402
import cameras  # noqa: E402
import collectables  # noqa: E402
import guards  # noqa: E402
import level1  # noqa: E402
import level2  # noqa: E402
import level3  # noqa: E402
import level4  # noqa: E402
import level5  # noqa: E402
import level6  # noqa: E402
import level7  # noqa: E402
import level8  # noqa: E402
import level9  # noqa: E402
import level10  # noqa: E402
import props  # noqa: E402
import level_objects  # noqa: E402
import length_ui  # noqa: E402
import pointers  # noqa: E402
import prison_room  # noqa: E402
import rig  # noqa: E402
import shop_ui  # noqa: E402
import startup  # noqa: E402
import streak_ui  # noqa: E402
import stress_office  # noqa: E402
import vision  # noqa: E402
import vision_cones  # noqa: E402
import vision_test_cone  # noqa: E402
import ui  # noqa: E402

if __name__ == "__main__":
    ui.build_prefabs()
    rig.build_prefabs()
    # The guards carry the vision cone prefab.
    vision.build_prefabs()
    cameras.build_prefabs()
    guards.build_prefabs()
    props.build_prefabs()
    level_objects.build_prefabs()
    collectables.build_prefabs()
    shop_ui.build_prefab()
    length_ui.build_prefab()
    streak_ui.build_prefab()
    pointers.build_prefab()
    startup.build()
    for level in (level1, level2, level3, level4, level5, level6, level7, level8, level9, level10):
        level.build()
    level2.build_test_scene()
    vision_cones.build()
    vision_test_cone.build()
    prison_room.build()
    stress_office.build()
    back_range.build()
