// The static access game code uses.
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

using engine::KeyValueStore;
using engine::Prefs;

namespace {

// Scopes nest like a stack: the innermost one decides which store Prefs reads and writes, and its
// end puts back the store before it. The key user_money is 1 in outer and 2 in inner, so a write
// that landed in the wrong store would show.
TEST(PrefsTest, ReadsAndWritesTheInstalledStoreAndRestoresThePreviousOne) {
    auto outer = KeyValueStore::CreateInMemory();
    auto inner = KeyValueStore::CreateInMemory();
    ASSERT_FALSE(Prefs::IsInstalled());
    {
        Prefs::Scope outerScope(*outer);
        Prefs::SetInt("user_money", 1);
        {
            Prefs::Scope innerScope(*inner);
            EXPECT_EQ(&Prefs::Store(), inner.get());
            Prefs::SetInt("user_money", 2);
            Prefs::SetFloat("sens", 0.75f);
            Prefs::SetString("chest", "01");
            EXPECT_EQ(Prefs::GetInt("user_money"), 2);
            EXPECT_EQ(Prefs::GetFloat("sens"), 0.75f);
            EXPECT_EQ(Prefs::GetString("chest"), "01");
            // Three keys have been set and not yet saved: user_money, sens and chest.
            EXPECT_EQ(inner->PendingCount(), 3u);
            EXPECT_TRUE(Prefs::Save());
            EXPECT_EQ(inner->PendingCount(), 0u);
        }
        EXPECT_EQ(&Prefs::Store(), outer.get());
        EXPECT_EQ(Prefs::GetInt("user_money"), 1);
        EXPECT_FALSE(Prefs::HasKey("sens"));
    }
    EXPECT_FALSE(Prefs::IsInstalled());
    EXPECT_EQ(outer->GetInt("user_money"), 1);
    EXPECT_EQ(inner->GetInt("user_money"), 2);
}

TEST(PrefsTest, WithoutAStoreItKeepsWorkingInMemory) {
    ASSERT_FALSE(Prefs::IsInstalled());
    // Both static calls must reach the same fallback store, or the value set here would be gone by
    // the read.
    Prefs::SetInt("prefs-test-fallback", 9);
    EXPECT_EQ(Prefs::GetInt("prefs-test-fallback"), 9);
    EXPECT_FALSE(Prefs::Store().IsPersistent());
}

} // namespace
