/*
 * Binds the search and practice scripts to the names the script registry knows them by, pairing
 * each name with a member of the class.
 */
#include "learn/register_learn.hpp"

#include "learn/practice_card.hpp"
#include "learn/search_field.hpp"
#include "platform/script_registry.hpp"

namespace soma::learn {

void register_learn(ScriptRegistry& registry) {
    // The six Result handlers match SearchField::kSlots; one whose slot has no result does
    // nothing, as choose() checks the index.
    registry.add<SearchField>("SearchField")
        .field("Panel", &SearchField::Panel)
        .handler("Open", &SearchField::Open)
        .handler("Close", &SearchField::Close)
        .handler("Result1", &SearchField::Result1)
        .handler("Result2", &SearchField::Result2)
        .handler("Result3", &SearchField::Result3)
        .handler("Result4", &SearchField::Result4)
        .handler("Result5", &SearchField::Result5)
        .handler("Result6", &SearchField::Result6);
    // There is one Answer handler for each of a question's four choices, so a change in the number
    // of choices needs a change here too.
    registry.add<PracticeCard>("PracticeCard")
        .field("Panel", &PracticeCard::Panel)
        .field("System", &PracticeCard::System)
        .handler("Open", &PracticeCard::Open)
        .handler("Close", &PracticeCard::Close)
        .handler("Answer1", &PracticeCard::Answer1)
        .handler("Answer2", &PracticeCard::Answer2)
        .handler("Answer3", &PracticeCard::Answer3)
        .handler("Answer4", &PracticeCard::Answer4)
        .handler("Next", &PracticeCard::Next)
        .handler("Progress", &PracticeCard::Progress);
}

}  // namespace soma::learn
