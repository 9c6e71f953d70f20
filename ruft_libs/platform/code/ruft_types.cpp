#include "ruft_types.h"
