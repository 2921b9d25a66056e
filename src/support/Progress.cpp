/*
 * Anchors the progress interface by defining its virtual destructor out of line.
 */
#include "support/Progress.h"

TProgress::~TProgress() = default;
