// What happens when the player acknowledges a talk or a notice: the pending actions of residents, the
// faction choices and their consequences, and the talk variants of residents.
#include "game/input_latches.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/save.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"
#include "ui/member_command.h"

namespace {

// There is one gift slot and no queue behind it here: a second call before the first gift is
// handled replaces it.
void Gift(int kind) {
    GiftItem = kind;
}

void Notice(int code, int timer) {
    NoticeCode = code;
    NoticeTimer = timer;
}

// Nothing is added yet; EventResult_Do pays the amount out when the notice is acknowledged. A
// second call before that replaces the amount.
void GivePoints(int n, int timer) {
    PointGain = n;
    PointNoticeTimer = timer;
}

// The current group owns kind k in its stock or a live member holds it.
bool Owns(int k) {
    // Compared with 0 because the count is negative when the stock has no entry for the kind.
    return ItemStock_GetCount(g_NowGroup, k) > 0 || Group_FindItemHolder(g_NowGroup, k) >= 0;
}

// One of kind k from the stock, else from a member who holds it; false when neither has one.
bool TakeOwned(int k) {
    if (ItemStock_GetCount(g_NowGroup, k) > 0) {
        ItemStock_Remove(g_NowGroup, k, 1);
        return true;
    }
    return Group_TakeHeldItem(g_NowGroup, k) >= 0;
}

bool GroupOn(int g, int m) {
    return GetGroupPara(g, 0) == m;
}

void Activate(int g, int m) {
    // A group that is no longer on the expected map is left alone. The value 3 in field 13 is what
    // Group_InvadeCheck asks for, so an activated group may later invade.
    if (!GroupOn(g, m)) return;
    SetGroupPara(g, 13, 3);
    SetGroupPara(g, 14, 1);
}

void RaiseLevelCap() {
    // Raises the cap once, for example from 50 to 80 at difficulty 2. Later story events find it
    // at 70 or more and change nothing.
    if (LvMax >= 70) return;
    LvMax = g_Difficulty >= 3 ? 90 : g_Difficulty == 2 ? 80 : 70;
}

void RecruitQuestion() {
    Dialog_Open(UI_RECRUIT, 0);
}

// The first unit of soldier h: its level and character.
void UnitOfSoldier(int h, int* level, int* chn) {
    const Hito* u = TeamManeger::GetHitoSlot(TeamManeger::Hito_FindSoldierNo(h));
    // The outputs stay untouched when there is no such unit, so callers that need to tell must
    // preset them, as the ones here do with -1.
    if (!u) return;
    if (level) *level = u->LV;
    if (chn) *chn = u->CHN;
}

// Pending action 42: nineteen of item 53 into the stock, capped at 99; false when no entry could take it.
bool SupplyItem53() {
    const int have = ItemStock_GetCount(g_NowGroup, 53);
    if (have < 0 && ItemStock_Room(g_NowGroup, 53) <= 0) return false;
    const int before = have < 0 ? 0 : have;
    if (before + 19 > STOCK_MAX_COUNT) Notice(NOTICE_ITEMDISCARDED, 8);
    // With 90 in stock, 90 + 19 exceeds 99, so 9 are added and the notice reports the rest as
    // discarded. At 99 nothing is added, yet the result is true because the stock holds some.
    const int add = before + 19 > STOCK_MAX_COUNT ? STOCK_MAX_COUNT - before : 19;
    if (add > 0 && !ItemStock_Add(g_NowGroup, 53, add, false)) return false;
    ItemStock_Sort(g_NowGroup);
    return ItemStock_GetCount(g_NowGroup, 53) > 0;
}

// Runs the action of the resident whose talk was acknowledged; false when a question keeps it pending.
bool RunPendingAction(int a) {
    switch (a) {
    case 2:
    case 3: {
        // Actions 2 and 3 mirror each other. Action 2 brings in group 70 from map 77 and marks
        // group 77 on map 4; action 3 brings in 77 and marks 70.
        const int flag = a == 2 ? 1862 : 1860;
        const int joinG = a == 2 ? 70 : 77, joinM = a == 2 ? 77 : 4;
        const int otherG = a == 2 ? 77 : 70, otherM = a == 2 ? 4 : 77;
        if (ItemBuffa_Get(flag) || !Owns(26) || !GroupOn(joinG, joinM)) break;
        // Joining comes before the item is taken, so a failed join costs the player nothing and
        // leaves the flag clear.
        if (!Group_JoinPlayer(joinM, joinG)) break;
        TakeOwned(26);
        ItemBuffa_Set(flag);
        if (GroupOn(otherG, otherM) && Group_Mark(otherM, otherG)) ItemBuffa_Set(a == 2 ? 1861 : 1863);
        Notice(NOTICE_NEWGROUP, 16);
        GivePoints(a == 2 ? 800 : 200, 4);
        break;
    }
    case 4:
        if (!ItemBuffa_Get(1897)) {
            Gift(26);
            ItemBuffa_Set(1897);
        }
        break;
    case 6:
    case 7:
        if ((a == 6 ? StoryPair_1864() : StoryPair_1866()) == 0) {
            RecruitQuestion();
            // False keeps the action pending while the recruit question is open.
            return false;
        }
        break;
    case 8:
    case 9:
        if ((a == 8 ? StoryPair_1868() : StoryPair_1870()) != 0) break;
        // Either event takes in two groups, so the number is checked before its flag is set. When
        // refused, the flag stays clear and the choice can be made later.
        if (CountPlayerGroups() > 14)
            Notice(NOTICE_REDUCEGROUPS, 8);
        else if (a == 8)
            StoryEvent_1868();
        else
            StoryEvent_1870();
        break;
    case 10:
    case 12:
    case 14:
    case 16:
    case 18:
        // The action number is turned into the argument: 10 gives 0, 12 gives -1, 14 gives 1, 16
        // gives 2 and 18 gives 3. A queued talk holds recruiting back.
        if (QueuedTalk == 0) TeamManeger::Member_Recruit(a == 10 ? 0 : a == 12 ? -1 : (a - 12) / 2);
        break;
    case 11:
    case 13:
    case 15:
        RecruitQuestion();
        return false;
    case 17:
        // The story moves on only if the recruiting succeeded.
        if (QueuedTalk == 0 && TeamManeger::Member_Recruit(1)) StoryEvent_1869();
        break;
    case 20: {
        // The need is the number of members not covered by item 52, plus 20. It picks a target of
        // 20, 40, 60 or 80: 75 members with 40 items give 55, hence 40.
        const int n = CountPlayerMembers() - ItemStock_Total(52) + 20;
        if (n <= 0) break;
        const int t = n > 80 ? 80 : n > 60 ? 60 : n > 40 ? 40 : 20;
        const int held = ItemStock_Count(g_NowGroup, 52);
        const int h = held < 0 ? 0 : held;
        // One less than the shortfall goes into the stock and the last one is left to the gift.
        // With 10 held and a target of 40 that is 29 plus the gift; a shortfall of one gives
        // nothing.
        if (h < t && t - h - 1 > 0) {
            ItemStock_Add(g_NowGroup, 52, t - h - 1, false);
            ItemStock_Sort(g_NowGroup);
            Gift(52);
        }
        break;
    }
    case 30:
        if (TeamManeger::Member_FindClassChange(-1) < 0) {
            Notice(NOTICE_NOCLASSCHANGE, 8);
        } else {
            ClassChangeA = ClassChangeB = 0;
            UiState = UI_CLASSCHANGE;
        }
        break;
    case 40:
        // One gift per talk: item 14 the first time, item 15 the next, and nothing once both flags
        // are set.
        if (!ItemBuffa_Get(1910)) {
            Gift(14);
            ItemBuffa_Set(1910);
        } else if (!ItemBuffa_Get(1885)) {
            Gift(15);
            ItemBuffa_Set(1885);
        }
        break;
    case 41:
        if (!ItemBuffa_Get(1883)) {
            Gift(74);
            ItemBuffa_Set(1883);
        }
        break;
    case 42:
        // The flag is set only when the stock took the supplies.
        if (!ItemBuffa_Get(1884) && SupplyItem53()) {
            Gift(53);
            ItemBuffa_Set(1884);
        }
        break;
    case 43: {
        if (ItemBuffa_Get(1962)) break;
        int level = -1;
        GetUnitOfSoldier438(&level, nullptr);
        // Each talk moves one step at most. A unit at level 55 sets 1960 on the first talk, 1961
        // on the second and 1962 on the third. Without such a unit level stays -1 and nothing is
        // set.
        if (level >= 30 && !ItemBuffa_Get(1960))
            ItemBuffa_Set(1960);
        else if (level >= 40 && !ItemBuffa_Get(1961))
            ItemBuffa_Set(1961);
        else if (level >= 50)
            ItemBuffa_Set(1962);
        break;
    }
    case 46:
        if (!ItemBuffa_Get(1830)) {
            Gift(29);
            ItemBuffa_Set(1830);
        }
        break;
    case 44:
    case 45:
        return false; // kept as they are
    default:
        break;
    }
    return true;
}

} // namespace

// Handles one popup per call, in a fixed order: points, item notice, talk, plain notice. On a key
// release the points and the talk are passed over.
bool EventResult_Do(bool keyRelease) {
    if (!keyRelease && PointNoticeTimer == 1) {
        // Clearing the gain and the timer with the payout keeps the same points from being added
        // twice.
        Points += PointGain;
        PointGain = 0;
        PointNoticeTimer = 0;
        return true;
    }
    if (ItemNoticeTimer == 1 || ItemNoticeTimer == 2) {
        // Reports the input as handled but leaves the notice and its timer in place.
        if (ItemNoticeVerb <= 2) return true;
        if (ItemNoticeVerb == 7) {
            // An item found on the map opens the choice of holder. Changing the verb to 2 means
            // that a later call stops at the test above instead of opening it again.
            ItemNoticeVerb = 2;
            UiState = UI_ITEMHOLDER;
            DialogCursor = 0;
            InputUsed = 1;
        } else {
            if (ItemNoticeVerb == 8) {
                // Verb 8 puts the item into the group's stock at the moment the notice is closed.
                ItemStock_Add(g_NowGroup, ItemNoticeItem, 1, true);
                ItemStock_Sort(g_NowGroup);
            }
            ClickIgnore = 1;
        }
        ItemNoticeTimer = 0;
        return true;
    }
    if (!keyRelease) {
        // Input that was already used this time must not also close a talk or a plain notice.
        if (InputUsed) return false;
        if (TalkTimer == 1) {
            TalkTimer = 0;
            ClickIgnore = 1;
            // An action that returns false stays pending, although the talk itself has been
            // closed.
            if (RunPendingAction(PendingAction)) PendingAction = 0;
            return true;
        }
    }
    if (NoticeTimer == 1 || NoticeTimer == 2) {
        ClickIgnore = 1;
        NoticeY = NoticeCode2 = NoticeCode = -1;
        NoticeTimer = 0;
        return true;
    }
    return false;
}

// Story events.

void StoryEvent_1864() {
    if (ItemBuffa_Get(1864)) return;
    // The flag is set before the consequences, so a second call stops at the test above and
    // neither the points nor the activations repeat.
    ItemBuffa_Set(1864);
    ItemBuffa_Set(1867);
    Activate(75, 83);
    Activate(76, 84);
    GivePoints(500, 8);
}

void StoryEvent_1866() {
    if (ItemBuffa_Get(1866)) return;
    ItemBuffa_Set(1866);
    ItemBuffa_Set(1865);
    Activate(73, 25);
    Activate(74, 100);
    GivePoints(500, 8);
}

// Gives no points itself, since StoryEvent_1870 also runs it as a consequence and hands out its
// own.
void StoryEvent_1869() {
    if (ItemBuffa_Get(1869)) return;
    ItemBuffa_Set(1869);
    ItemBuffa_Set(1800);
    RaiseLevelCap();
    Activate(71, 102);
    Activate(78, 27);
    Activate(81, 27);
}

void StoryEvent_1871() {
    if (ItemBuffa_Get(1871)) return;
    ItemBuffa_Set(1871);
    RaiseLevelCap();
    Activate(72, 97);
    Activate(79, 21);
    Activate(80, 21);
}

void StoryEvent_1868() {
    if (ItemBuffa_Get(1868)) return;
    ItemBuffa_Set(1868);
    RaiseLevelCap();
    // This choice takes in groups 71 and 78, and StoryEvent_1871 then activates 72, 79 and 80 on
    // the opposite side. StoryEvent_1870 is the mirror image, with 72 and 79 joining.
    Group_JoinPlayer(102, 71);
    Group_JoinPlayer(27, 78);
    StoryEvent_1871();
    GivePoints(800, 8);
}

void StoryEvent_1870() {
    if (ItemBuffa_Get(1870)) return;
    ItemBuffa_Set(1870);
    RaiseLevelCap();
    Group_JoinPlayer(97, 72);
    Group_JoinPlayer(21, 79);
    StoryEvent_1869();
    GivePoints(600, 8);
}

// Talk variants.

int ReviveStone_State() {
    if (!ItemBuffa_Get(1890)) return 0;
    // Held items are looked for in the current group alone, while the stocks of all the player
    // groups are searched.
    if (Group_FindItemHolder(g_NowGroup, 20) >= 0) return 1;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (ItemStock_Count(g, 20) > 0) return 1;
    return -1;
}

void GetUnitOfSoldier438(int* level, int* chn) {
    UnitOfSoldier(438, level, chn);
}

void GetUnitOfSoldier7(int* level, int* chn) {
    UnitOfSoldier(7, level, chn);
}

void EndPicture_Load(int which) {
    LaodSysBMP_TEXTURE(17, which == 0 ? "endgrph" : "endgrph2");
}

void Talk_SetMapFlags() {
    if (g_NowMap == 21) ItemBuffa_Set(1931);
    if (g_NowMap == 98) ItemBuffa_Set(1932);
    if (g_NowMap == 82) ItemBuffa_Set(1933);
}

int GetTalkVariant(int kind, int message) {
    // Counts attempts of groups 70 and 77 to appear. One is allowed, so from the second on, the
    // residents of kinds 2, 3 and 5 use the next higher message.
    const int more = AppearCountA > 1 ? 1 : 0;
    // Stays -1 when no case applies, and the resident's own message is then shown.
    int v = -1;
    if (kind == 2 && message == 1)
        v = ItemBuffa_Get(1863) ? 3 + more : ItemBuffa_Get(1862) || Owns(26) ? 2 : -1;
    else if (kind == 3 && message == 1)
        v = ItemBuffa_Get(1861) ? 3 + more : ItemBuffa_Get(1860) || Owns(26) ? 2 : -1;
    else if (kind == 4 && message == 1)
        v = ItemBuffa_Get(1897) ? 2 : -1;
    else if (kind == 5 && message == 1)
        v = ItemBuffa_Get(1860)      ? 8
            : StoryPair_1860() == -1 ? 7 + more
            : ItemBuffa_Get(1810)    ? 5
            : Owns(21)               ? 6
            : ItemBuffa_Get(1901)    ? 2
                                     : -1;
    else if (kind == 6 && message == 1)
        v = ItemBuffa_Get(1864) ? 7 : 1;
    else if (kind == 7 && message == 1)
        v = ItemBuffa_Get(1866) ? 2 : 1;
    else if (kind == 50 && (message == 1 || message == 2))
        v = ItemBuffa_Get(1925) ? message + 2 : message;
    else if (kind == 50 && message == 10)
        v = !ItemBuffa_Get(1925) ? 10 : ItemBuffa_Get(1812) ? 5 : 11;
    else if (kind == 50 && message == 5)
        v = ItemBuffa_Get(1812) ? 5 : 11;
    else if (kind == 51 && message == 1)
        v = ItemBuffa_Get(1925) ? 3 : 1;
    else if (kind == 53 && message == 4)
        v = g_Difficulty == 1 ? 4 : g_Difficulty == 2 ? 8 : g_Difficulty == 3 ? 9 : -1;
    else if (kind == 55 && message == 1) {
        const int s = ReviveStone_State();
        if (s == 0) {
            v = 1;
        } else if (s == 1) {
            v = 2;
        } else {
            // Asking changes the state: with the flag set but the stone gone, message 3 is given
            // and 1890 is cleared, so the next call finds state 0 and gives message 1.
            ItemBuffa_Clear(1890);
            ItemBuffa_Set(1888);
            v = 3;
        }
    }
    // These map cases come after the chain above and overwrite its result.
    if (g_NowMap == 81) {
        if (kind == 40 && message == 2) v = 2 + (ItemBuffa_Get(1910) ? 1 : 0);
        if (kind == 40 && message == 6) v = ItemBuffa_Get(1885) ? 3 : 6;
        if (kind == 43 && message == 5) {
            // Without a unit of soldier 438 the level stays -1, which counts as below 40 and 50 in
            // the tests that follow. At level 45, flag 1960 alone no longer gives message 4, but
            // 1961 does.
            int level = -1;
            GetUnitOfSoldier438(&level, nullptr);
            if (ItemBuffa_Get(1962))
                v = 7;
            else if ((level < 40 && ItemBuffa_Get(1960)) || (level < 50 && ItemBuffa_Get(1961)))
                v = 4;
        }
    }
    if (g_NowMap == 139 && kind == 46 && message == 1) v = ItemBuffa_Get(1830) ? 2 : 1;
    return v;
}

bool Group_HasItem21() {
    return Owns(21);
}
bool Group_HasItem22() {
    return Owns(22);
}
