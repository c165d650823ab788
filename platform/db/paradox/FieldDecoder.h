#pragma once

#include <cstdint>

#include "BlobFile.h"
#include "FieldLayout.h"
#include "platform/db/FieldValue.h"

// Decodes one field from its bytes in a record (field.size of them). Blobs
// longer than their leader are read from `blobs`. Raises TableDamaged for a
// value the type cannot hold or a blob that cannot be found.
FieldValue DecodeField(const ParadoxField& field, const std::uint8_t* bytes, BlobFile& blobs);
