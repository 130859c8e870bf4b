// Descriptors of the InvoiceCareServices1 module: the outside NF-e query service, document style,
// action = service namespace + operation (no interface name, no slash). Registration only:
// nothing in the system calls it. No parameter is registered (all plain elements).
#include "soap/modules.h"

namespace orbek::soap {

extern const char kInvoiceCareDescriptors[] = "module\tinvoicecare\tInvoiceCareServices1\n"
    "I\tInvoiceCareServicesSoap\tS\tS:%operationName%\tdocument\n"
    "O\tInvoiceCareServicesSoap\tObterDadosNFe\tObterDadosNFeResult\tObterDadosNFeResult\n"
    "P\tuserName\tstring\t0\t-\t-\t-\n"
    "P\tPassword\tstring\t0\t-\t-\t-\ts\n"
    "P\tchaveNFe\tstring\t0\t-\t-\t-\n"
    "O\tInvoiceCareServicesSoap\tObterListagemNFe\tObterListagemNFeResult\tObterListagemNFeResult\n"
    "P\tuserName\tstring\t0\t-\t-\t-\n"
    "P\tPassword\tstring\t0\t-\t-\t-\ts\n"
    "P\ttipoNfe\tInteger\t0\t-\t-\t-\n"
    "P\tPeriodoMesAno\tstring\t0\t-\t-\t-\n"
    "T\tObterDadosNFeResult\tS\n"
    "T\tObterListagemNFeResult\tS\n";

} // namespace orbek::soap
