#pragma once
// Point exchange of the camp: points buy items for the current group's stock.

constexpr int POINT_EXCHANGE_SLOTS = 30;
extern int PointExchangeList[POINT_EXCHANGE_SLOTS]; // offered item kinds in display order, 0 empty

// An empty list.
void PointExchange_ResetState();

// Fills the list for the current place: kind 53 first, then the others in ascending price.
void PointExchange_Build();
// Draws the list for a group's leader; the item kind chosen this frame, else -1.
int PointExchange_List(int group);
// The running exchange list (camp step 96).
void PointExchange_Step();
// The exchange question (camp step 91).
void PointExchange_Confirm();
