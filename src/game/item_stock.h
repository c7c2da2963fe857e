#pragma once
// The item stock of every group and the queue of dropped items.
#include <cstdint>

constexpr int DROP_QUEUE_SIZE = 32;

extern std::uint8_t DropQueue[DROP_QUEUE_SIZE];

bool ItemStock_Add(int g, int k, int n, bool notify);
int ItemStock_Remove(int g, int k, int n);
int ItemStock_GetKind(int g, int n);
int ItemStock_GetCount(int g, int k);
int ItemStock_Has(int g, int k);
int ItemStock_Room(int g, int k);
int ItemStock_CountStock(int g, int k);
int ItemStock_CountHeld(int g, int k);
int ItemStock_Count(int g, int k);
int ItemStock_Total(int k);
void ItemStock_Sort(int g);
void ItemStock_Clear(int g);
void ItemStock_MoveAll(int from, int to, bool notify);
bool ItemStock_Give(int a, int k, int b);
bool ItemStock_Trade(int a, int ka, int b, int kb);
bool ItemStock_AddToGroup0(int k, int n);
bool ItemStock_AddToCurrent(int k, int n);
bool ItemStock_HasRoomCurrent(int k, int n);
// A stock entry no group uses.
bool ItemStock_HasFreeEntry();

// Held items of units on the field.
int Group_FindItemHolder(int g, int k);
int Group_TakeHeldItem(int g, int k);

// Dropped items.
bool ItemStock_Queue(int k);
void ItemStock_Flush(int g);

// An empty item-drop queue.
void ItemStock_ResetState();
