/*
 * Keeps one reader and one writer for the whole program; both are null until InstallCodec runs,
 * and a second call replaces the first pair.
 */
#include "game/level/ISceneCallbackList.h"

namespace game {

namespace {

ISceneCallbackList::Reader g_reader = nullptr;
ISceneCallbackList::Writer g_writer = nullptr;

}  // namespace

void ISceneCallbackList::InstallCodec(Reader reader, Writer writer) {
    g_reader = reader;
    g_writer = writer;
}

ISceneCallbackList::Reader ISceneCallbackList::InstalledReader() { return g_reader; }
ISceneCallbackList::Writer ISceneCallbackList::InstalledWriter() { return g_writer; }

}  // namespace game
