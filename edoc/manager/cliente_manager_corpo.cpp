/*
 * Posts a body the caller has already form-encoded, passing the finished request and path to
 * envia.
 */
#include "edoc/manager/cliente_manager.h"

namespace orbek {

std::string ClienteManager::postCorpo(const std::string& Caminho, const std::string& Corpo) const {
    net::Request r;
    r.method = "POST";
    r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    r.body = Corpo;
    return envia(std::move(r), Caminho);
}

} // namespace orbek
