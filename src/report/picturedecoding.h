#pragma once

// Sets Qt's limit on the memory a decoded picture may take (PictureAllocationLimitMb); done once at
// the start of each program that draws.
void LimitPictureDecoding();
