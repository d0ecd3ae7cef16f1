#include "buddy/DeathHandler.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

using engine::DataFolder;
using engine::KeyValueStore;

bool DeathHandler::IsDead() {
    const DeathHandler* handler = Instance();
    return handler != nullptr && handler->Dead();
}

std::filesystem::path DeathHandler::DataFilePath() { return DataFolder::Join(DATA_FILE_NAME); }

std::filesystem::path DeathHandler::PersistentDataFilePath() {
    return DataFolder::Join(PERSISTENT_DATA_FILE_NAME);
}

bool DeathHandler::DeathIsMarked() {
    return KeyValueStore::Instance().GetInt(DEAD_KEY, 0) == 1 || DataFolder::Exists(DATA_FILE_NAME) ||
           DataFolder::Exists(PERSISTENT_DATA_FILE_NAME);
}

bool DeathHandler::MarkAsDead() {
    const bool stored = KeyValueStore::Instance().SetInt(DEAD_KEY, 1);
    const bool dataFile = DataFolder::CreateEmpty(DATA_FILE_NAME);
    const bool persistentFile = DataFolder::CreateEmpty(PERSISTENT_DATA_FILE_NAME);
    return stored && dataFile && persistentFile;
}

bool DeathHandler::ClearDeathMarks() {
    const bool dataFile = DataFolder::Delete(DATA_FILE_NAME);
    const bool persistentFile = DataFolder::Delete(PERSISTENT_DATA_FILE_NAME);
    if (!dataFile || !persistentFile) return false;
    return KeyValueStore::Instance().DeleteAll();
}
