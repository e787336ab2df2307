/*
 * Both overrides only forward to the base, leaving its behaviour unchanged.
 */
#include "progression/AdsItem_ExpUp.h"

void AdsItem_ExpUp::Kill() { AdsItemBase::Kill(); }
void AdsItem_ExpUp::Close(double seconds) { AdsItemBase::Close(seconds); }
