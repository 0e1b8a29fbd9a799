#!/usr/bin/env python3
"""The start-up scene (build index 0): the level manager, the progress owner and the
start-up settings, which survive every scene load, and the plain start-up screen the
first frames show while the saved level is being loaded (a camera, a backdrop and the
game's title). Run build.py to regenerate.
"""
from scenefile import ObjectList, ref

BACKDROP = (0.10, 0.11, 0.15, 1)
TITLE = (0.93, 0.45, 0.62, 1)


def build():
    scene = ObjectList()
    # Levels past the last repeat a seeded pick from level 4 on: the first three teach the
    # controls and would be dull the second time.
    scene.obj("Game", oid=1, components=[
        {"type": "LevelManager", "id": 2, "_currentLevel": 0, "_targetLevel": 4},
        {"type": "GameSettings", "id": 3, "_onLevelMeneger": True, "_settings": "settings/GameSettings.json"},
        {"type": "ProgressBehaviour", "id": 4, "_gameSettings": ref(3), "StartMoneyCount": 50,
         "GameSettings": "settings/GameSettings.json"},
        {"type": "SDKResultSender", "id": 5, "_displayLog": False},
        {"type": "VibrateController", "id": 6},
        {"type": "SocialStartup", "id": 7},
    ])
    scene.obj("Start-up Camera", position=(0, 0, -10), tag="MainCamera", components=[
        {"type": "Camera", "_fieldOfView": 60, "_backgroundColor": list(BACKDROP)}])
    canvas = scene.obj("Start-up Canvas", components=[
        {"type": "Canvas", "_referenceResolution": [1080, 1920]}, {"type": "RectTransform"}])
    scene.obj("Backdrop", canvas["id"], components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "Image", "_color": list(BACKDROP), "_raycastTarget": False}])
    scene.obj("Title", canvas["id"], components=[
        {"type": "RectTransform", "_anchorMin": [0, 0.5], "_anchorMax": [1, 0.5], "_sizeDelta": [0, 220],
         "_anchoredPosition": [0, 120]},
        {"type": "Text", "_text": "EIGHTFOLD", "_fontSize": 150, "_alignment": 4, "_color": list(TITLE),
         "_raycastTarget": False}])
    scene.obj("Loading", canvas["id"], components=[
        {"type": "RectTransform", "_anchorMin": [0, 0.5], "_anchorMax": [1, 0.5], "_sizeDelta": [0, 100],
         "_anchoredPosition": [0, -80]},
        {"type": "Text", "_text": "loading...", "_fontSize": 54, "_alignment": 4, "_color": [1, 1, 1, 0.7],
         "_raycastTarget": False}])
    scene.write("scenes/StartUp.json")


if __name__ == "__main__":
    build()
