#pragma once
// Data files: JSON reading with precise errors, scene files, prefabs and the build list.
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/PrefabExpander.h"
#include "engine/serialize/SceneLoader.h"
