// NEXT_NODE_NAME: the node name the new-node dialog proposes (diagram/node_names.h), from the main
// window's project setup cursor Data0. When the counter is full the engineer is told, after a beep,
// to set a new number in Project Setup; the proposal is still made.
#pragma once

#include "platform/jet/jet.h"

#include <string>

namespace pz {

std::string NEXT_NODE_NAME(jet::DataControl& Data0);
// On MDIForm1.Data0.
std::string NEXT_NODE_NAME();

}  // namespace pz
