#include "diagram/windows/NEXT_NODE_NAME.h"

#include "diagram/engine/node_names.h"
#include "platform/forms/message_box.h"
#include "shell/windows/MDIForm1.h"

namespace pz {

std::string NEXT_NODE_NAME(jet::DataControl& Data0) {
    const NodeNameProposal proposal = next_node_name(Data0.recordset());
    if (proposal.counter_full) {
        forms::Beep();
        forms::MsgBox(NODE_COUNTER_FULL_MESSAGE, forms::Buttons::OkOnly, forms::Icon::Exclamation);
    }
    return proposal.name;
}

std::string NEXT_NODE_NAME() { return NEXT_NODE_NAME(MDIForm1::instance().Data0); }

}  // namespace pz
