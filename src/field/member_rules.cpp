/*
 * Holds the text and action tables of the spells, songs, whips and costumes, and changes the form
 * of the controlled unit. A menu row is the common index: it selects a name, the help line one
 * table half further on, and the action behind it. The lookup functions check the row themselves,
 * while direct readers of the tables must stay within the row counts. Member_SetForm stands apart
 * from the tables and takes a character number, such as an entry of CostumeForm.
 */
#include "field/member_rules.h"

#include "field/team_maneger.h"

const char* const SpellText[2 * SPELL_ROWS] = {
    "爆裂弾",
    "氷の刃",
    "金縛り",
    "変身",
    "分身",
    "天使召喚",
    "魔物魅惑",
    "地震",
    "サンダー",
    "メテオ",
    "ノバ",
    "爆裂弾：８方向に火の玉を撃つ。",
    "氷の刃：氷の刃を撃ち、敵を薙ぎ払う。スタミナ消費小",
    "金縛り：敵を金縛りにする。スタミナ消費３",
    "変身：空を飛べる。元の姿に戻らないと次の場所に行けない",
    "分身：自分の分身を出して、身を守る。スタミナ消費３０",
    "天使召喚：天使を呼び出す。スタミナ消費",
    "魔物魅惑：モンスターを短時間味方につける。スタミナ消費１０",
    "地震：敵に大地の震動を与える。スタミナ消費６",
    "サンダー：雷撃を与える。雷は周囲の者にも伝わる。スタミナ消費２",
    "メテオ：周囲の敵の頭上に隕石を降らせる。スタミナ消費７",
    "ノバ：敵味方に限らず周囲の者に大ダメージ。スタミナ消費９０",
};
// Type 0 is a real action (row 8), so a caller must compare with -1 to detect "no action".
const int SpellActionTable[SPELL_ROWS] = {8, 4, 6, 18, 19, 13, 14, 9, 0, 24, 7};

const int SongActionTable[2][SONG_ROWS][2] = {
    {{16, 85}, {16, 87}, {16, 69}, {15, 82}, {15, 84}, {14, 62}},
    {{16, 70}, {16, 72}, {16, 69}, {15, 65}, {15, 67}, {14, 62}},
};
const char* const SongText[2 * SONG_ROWS] = {
    "気合いの歌",
    "守りの歌",
    "理力の歌",
    "悪魔の歌",
    "地獄の歌",
    "魅惑の歌",
    "気合いの歌：周囲の仲間の攻撃力を上げる。スタミナ消費３８",
    "守りの歌：周囲の仲間の守備力を上げる。スタミナ消費３８",
    "理力の歌：周囲の仲間の回復力を上げる。スタミナ消費３８",
    "悪魔の歌：周囲の敵の攻撃率を下げる。スタミナ消費３８",
    "地獄の歌：周囲の敵の防御率を下げる。スタミナ消費３８",
    "魅惑の歌：周囲の敵を混乱させる。スタミナ消費１０",
};
const char* const WhipText[2 * WHIP_ROWS] = {
    "獣使いのムチ",
    "イバラのムチ",
    "マモリのムチ",
    "ハヤテのムチ",
    "かわしのムチ",
    "強欲のムチ",
    "獣使いのムチ：獣を混乱させ、味方にする（自動効果）",
    "イバラのムチ：相手に与えるダメージが大きい（自動効果）",
    "マモリのムチ：自分の守りを増やす（自動効果）",
    "ハヤテのムチ：軽い動きで攻撃率が大きくなる（自動効果）",
    "かわしのムチ：相手に攻撃をかわしやすくなる（自動効果）",
    "強欲のムチ：敵を倒した時のポイントが５倍（自動効果）",
};
const char* const CostumeText[2 * COSTUME_ROWS] = {
    "トラグルミ",
    "パングルミ",
    "イヌグルミ",
    "ガメグルミ",
    "ゴジグルミ",
    "トラグルミ：敏捷性があがる（自動効果）",
    "パングルミ：バランス良く少し強くなる（自動効果）",
    "イヌグルミ：バランス良く強くなる（自動効果）",
    "ガメグルミ：遠隔攻撃でき、守りに強くなる",
    "ゴジグルミ：遠隔攻撃でき、攻撃が強くなる",
};
const int CostumeForm[COSTUME_ROWS] = {80, 81, 79, 82, 83};
const int CostumeFlag[COSTUME_ROWS] = {0, 0, 1960, 1961, 1962};

int Spell_ActionType(int row) {
    return row >= 0 && row < SPELL_ROWS ? SpellActionTable[row] : -1;
}

// Level 70 already uses the second half: row 0 gives {16, 85} at level 69 and {16, 70} at level
// 70.
int Song_ActionType(int row, int level) {
    return row >= 0 && row < SONG_ROWS ? SongActionTable[level >= 70 ? 1 : 0][row][0] : -1;
}

int Song_ActionParam(int row, int level) {
    return row >= 0 && row < SONG_ROWS ? SongActionTable[level >= 70 ? 1 : 0][row][1] : 0;
}

void Member_SetForm(int form) {
    // All refusals come before the first write, so a refused call leaves the unit as it was.
    if (Control_Hito < 0 || form < 0 || form > 99) return;
    Hito* u = TeamManeger::GetHito(Control_Hito);
    if (!u) return;
    u->CHN = form;
    u->wTexReady &= 0x00FF;
    u->CharaLoadone();
    u->ApplyCharaFlags();
    // Set last, so the bit is on whatever ApplyCharaFlags leaves in the word.
    u->iHmFlag6 |= 0x80;
}
