#pragma once
// What a player sees of the running club, for the front end's `world`:
// the current chapter's devices, its students by state, the queue, the
// vending machine, the tutors standing in the club and the effects on show; the floor and the vending machine
// as things to tap.
void RegisterClubSights();
