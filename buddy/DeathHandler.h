#pragma once
#include <filesystem>

#include "core/Singleton.h"

// The buddy's dead flag for this run, and the death marks that outlive it: the key-value entry
// "Dead" = 1 and two empty files in the data folder. Any one mark left means the buddy is dead at
// the next start, so a rebirth must remove all three.
//
// The marks do not belong to a live handler: they are static, so the rebirth video's completion
// can clear them after the handler's scene has been reloaded or left.
class DeathHandler : public Singleton<DeathHandler> {
public:
    static constexpr const char* DEAD_KEY = "Dead";
    static constexpr const char* DATA_FILE_NAME = "RuntimeInitialize.txt";
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "Player-prev (1).txt";

    // Set at the buddy's death and by the start-up choice; never set back to false in a run.
    bool Dead() const { return dead; }
    void SetDead(bool value) { dead = value; }

    // The question every reader of "is the buddy dead" asks: false when no handler is in the scene.
    static bool IsDead();

    // The marker files, inside the data folder; empty (and the error logged) when the data folder
    // has not been set up.
    static std::filesystem::path DataFilePath();
    static std::filesystem::path PersistentDataFilePath();

    // Whether any of the three marks is present (the entry first, then each file).
    static bool DeathIsMarked();
    // Writes the entry, then (re)creates both files empty. Every mark is attempted even when an
    // earlier one fails; gives true only when all three were written.
    static bool MarkAsDead();
    // Deletes both files (a missing one is fine), then erases the whole key-value store. When a
    // file cannot be deleted the store is kept as it is: the buddy stays dead anyway, and the
    // entries that go with being dead ("Holiday") stay consistent with that. Gives true when all
    // marks are gone. Does not touch the flag of a live handler.
    static bool ClearDeathMarks();

private:
    bool dead = false;
};
