"""Object lists of scene and prefab files, and the small helpers rooms are built from.

An ObjectList collects the objects of one file in the loader's format (see
engine/serialize/PrefabExpander.h for prefab instances). Level scripts and the rig both
build on it; nothing here knows about octopuses.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def ref(target):
    """A reference field: an object or component id of the same file."""
    return {"ref": target}


def lit(color, name):
    """An opaque lit material."""
    return {"shader": "Lit", "color": list(color), "name": name}


def glass(color, name):
    return {"shader": "Transparent", "color": list(color), "name": name}


def comp_id(o, type_name):
    """The id of the first component of `type_name` on object `o`."""
    return next(c["id"] for c in o["components"] if c["type"] == type_name)


# The collider each primitive mesh gets when it blocks.
_COLLIDER_OF_MESH = {"Box": "BoxCollider", "Cylinder": "CapsuleCollider", "Capsule": "CapsuleCollider",
                     "Sphere": "SphereCollider"}


class ObjectList:
    """The objects of one scene or prefab file.

    Ids given by the caller may be numbers or strings; ids made here count up from
    `first_id`, so a file can keep a few well-known small ids of its own below it.
    """

    def __init__(self, first_id=1000):
        self.objects = []
        self._next_id = first_id

    def new_id(self):
        self._next_id += 1
        return self._next_id

    def obj(self, name, parent=None, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), layer=0,
            tag="Untagged", active=True, components=(), oid=None):
        """Adds an object; components without an "id" get one. Returns the object."""
        o = {"id": oid if oid is not None else self.new_id(), "name": name, "parent": parent, "active": active,
             "layer": layer, "tag": tag, "position": list(position), "rotation": list(rotation),
             "scale": list(scale), "components": []}
        for c in components:
            self.add_component(o, c)
        self.objects.append(o)
        return o

    def add_component(self, o, component):
        """Appends `component` to object `o`, giving it an id when it has none; returns the id."""
        c = dict(component)
        c.setdefault("id", self.new_id())
        o["components"].append(c)
        return c["id"]

    def shape(self, name, mesh, position, size, color, layer=6, parent=None, rotation=(0, 0, 0), solid=True,
              extra=()):
        """A drawn primitive (mesh "Box", "Cylinder", "Capsule" or "Sphere") scaled to `size`;
        `solid` adds the matching collider. Walls and furniture sit on layer 6, the obstacle
        layer the tentacle head is pushed back from."""
        components = [{"type": "MeshFilter", "_mesh": mesh}, {"type": "MeshRenderer", "_materials": [lit(color, name)]}]
        if solid:
            components.append({"type": _COLLIDER_OF_MESH[mesh]})
        return self.obj(name, parent, position, rotation, size, layer=layer, components=[*components, *extra])

    def box(self, name, position, size, color, layer=6, parent=None, rotation=(0, 0, 0), solid=True, extra=()):
        return self.shape(name, "Box", position, size, color, layer, parent, rotation, solid, extra)

    def place(self, prefab, name, position=(0, 0, 0), yaw=0.0, parent=None, overrides=None, oid=None,
              rotation=None):
        """Places an instance of `prefab` (a path below assets/, e.g. "prefabs/rig/Octopus.json")
        named `name` at `position`, turned by `yaw` degrees about the vertical axis (or by the
        Euler angles `rotation`, when given).
        `overrides` maps an object path below the prefab's root ("" for the root,
        "Head/Body" below it) to {"ComponentType": {field: value}}. Returns the instance
        id: the instance's root object takes it, and its inner ids become "<id>/<inner id>".
        """
        if not os.path.isfile(os.path.join(ASSETS, prefab)):
            raise FileNotFoundError(f"{prefab}: no such prefab under assets/ (build the rig first)")
        entry = {"id": oid if oid is not None else self.new_id(), "prefab": prefab, "parent": parent, "name": name,
                 "position": list(position), "rotation": list(rotation) if rotation else [0, yaw, 0]}
        if overrides:
            entry["overrides"] = overrides
        self.objects.append(entry)
        return entry["id"]

    def override(self, instance, path, type_name, fields):
        """Adds `fields` to the overrides of prefab instance `instance` (an id `place`
        returned) for the `type_name` component at object `path` below its root."""
        entry = next(o for o in self.objects if o["id"] == instance and "prefab" in o)
        entry.setdefault("overrides", {}).setdefault(path, {}).setdefault(type_name, {}).update(fields)

    def write(self, relative_path):
        """Writes {"objects": [...]} to assets/<relative_path>."""
        path = os.path.join(ASSETS, relative_path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump({"objects": self.objects}, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT), len(self.objects), "entries")
