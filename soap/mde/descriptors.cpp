// Descriptors of the WS_MDE module: the recipient-manifest service ISDM, RPC style with section-5
// encoding, action "urn:U_SDM-ISDM#" + operation. Registration only: nothing in the system calls
// it. The seven generic provider operations "AS_..." and ConsultaNotasDestinadas (whose free
// filter customwhere would reach the service's query) are registered and refused when called;
// NFeStruct's members carry no presence marks (always written; one an answer lacks reads empty).
#include "soap/modules.h"

namespace orbek::soap {

// The generic provider operations (net::soap::providerOperationRows) go between the two.
extern const char kMdeInterface[] = "module\tmde\tWS_MDE\n"
    "I\tISDM\tU:urn:U_SDM-ISDM\turn:U_SDM-ISDM#%operationName%\trpc\n";
extern const char kMdeDescriptors[] =
    "O\tISDM\tXmlArmazenado\treturn\tInteger\n"
    "P\tgrupo\tstring\t0\t-\t-\t-\n"
    "P\tchave\tstring\t0\t-\t-\t-\n"
    "O\tISDM\tConsultaNotasDestinadas\treturn\tNFeStructArray\tx\n"
    "P\tgrupo\tstring\t0\t-\t-\t-\n"
    "P\tcnpj\tstring\t0\t-\t-\t-\n"
    "P\tdatainicial\tstring\t0\t-\t-\t-\n"
    "P\tdatafinal\tstring\t0\t-\t-\t-\n"
    "P\tlimit\tInteger\t0\t-\t-\t-\n"
    "P\tcustomwhere\tstring\t0\t-\t-\t-\n"
    "C\tNFeStruct\tNFeStruct\tU:urn:U_SDM\n"
    "F\tchave\tstring\t0\t-\t-\n"
    "F\tsituacao\tstring\t0\t-\t-\n"
    "F\tserie\tstring\t0\t-\t-\n"
    "F\tdtautorizacao\tstring\t0\t-\t-\n"
    "F\tdtemissao\tstring\t0\t-\t-\n"
    "F\tdtcancelamento\tstring\t0\t-\t-\n"
    "F\tdocdestinatario\tstring\t0\t-\t-\n"
    "F\tnomedestinatario\tstring\t0\t-\t-\n"
    "F\tcnpj\tstring\t0\t-\t-\n"
    "F\tnnf\tInteger\t0\t-\t-\n"
    "F\tcodnf\tInteger\t0\t-\t-\n"
    "F\txmldestinatario\tstring\t0\t-\t-\n"
    "F\teventos\tInteger\t0\t-\t-\n"
    "F\temail\tstring\t0\t-\t-\n"
    "A\tNFeStructArray\tNFeStructArray\tU:urn:U_SDM\tNFeStruct\titem\n";

} // namespace orbek::soap
