// The chat models use the framework's list entities (dore/vec_entity) under their own names.
#pragma once

#include "dore/vec_entity/vec_entity.h"

namespace vantrel_ai_chat::xmodels {

using dore::new_vec_entity;
using dore::vec_clear;
using dore::vec_find;
using dore::vec_insert;
using dore::vec_push;
using dore::vec_retain;
using dore::VecEntity;
using dore::VecEntityEvent;
using dore::VecHandle;

}  // namespace vantrel_ai_chat::xmodels
