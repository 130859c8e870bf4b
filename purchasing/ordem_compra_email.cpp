#include "purchasing/ordem_compra_email.h"

#include "frame/u_quillpost.h"
#include "platform/db/db.h"
#include "purchasing/ordem_compra_pagamento_regras.h"

namespace orbek {

std::string AssuntoEmailOrdemCompra(double IdOrdemCompraGado) {
    return "Referente à Ordem de Compra " + NumeroTexto(IdOrdemCompraGado);
}

std::string CorpoEmailOrdemCompra(double IdOrdemCompraGado) {
    return "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a Ordem de Compra " +
           NumeroTexto(IdOrdemCompraGado);
}

std::string SenhaEmailComprador(double IdOrdemCompraGado) {
    db::Query q;
    q.SQL().Add("select orbek_fis.senha_email_empresa(c.codigo_empresa) as senha_autenticacao");
    q.SQL().Add("  from orbek_pec.ordem_compra_gado c");
    q.SQL().Add(" where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    q.Open();
    if (q.IsEmpty() || q["SENHA_AUTENTICACAO"].isNull()) return {};
    return Decrypt(q["SENHA_AUTENTICACAO"].asString());
}

bool GravaSenhaEmailComprador(double IdOrdemCompraGado, bool Lembrar, const std::string& Senha) {
    db::Query direito;
    direito.SQL().Add("select has_column_privilege('orbek_fis.empresa', 'senha_autenticacao', 'UPDATE')");
    direito.SQL().Add("   and has_column_privilege('orbek_fis.empresa', 'gravar_senha_autenticacao', 'UPDATE') as pode");
    direito.Open();
    if (!direito.FieldByName("PODE").asBoolean()) return false;
    db::Value guardada;
    if (Lembrar) guardada = Encrypt(Senha);
    db::Query q;
    q.SQL().Add("update orbek_fis.empresa e");
    q.SQL().Add("   set senha_autenticacao = :SENHA::varchar, gravar_senha_autenticacao = :GRAVAR::double precision");
    q.SQL().Add("  from orbek_pec.ordem_compra_gado c");
    q.SQL().Add(" where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.SQL().Add("   and e.codigo_empresa = c.codigo_empresa");
    q.ParamByName("SENHA").setValue(guardada);
    q.ParamByName("GRAVAR").setAsFloat(Lembrar ? 1 : 0);
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdemCompraGado);
    q.ExecSQL();
    return true;
}

} // namespace orbek
