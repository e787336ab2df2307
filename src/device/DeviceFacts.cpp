#include "device/DeviceFacts.h"
