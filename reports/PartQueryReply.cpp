#include "PartQueryReply.h"

#include "Translation.h"

namespace tonvera {

std::string PartQueryReply(const std::string &part, std::size_t calling)
{
    if (part.empty())
        return _("(all call again)");
    if (calling == 0)
        return Substituted(_("{1}?  no call holds it: all call again"), {part});
    return Substituted(P_("{1}?  {2} station calls again", "{1}?  {2} stations call again",
                          static_cast<unsigned long>(calling)),
                       {part, std::to_string(calling)});
}

} // namespace tonvera
