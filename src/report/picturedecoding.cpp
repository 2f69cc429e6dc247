#include "picturedecoding.h"

#include "data/inputfile.h"

#include <QImageReader>

void LimitPictureDecoding() { QImageReader::setAllocationLimit(PictureAllocationLimitMb); }
