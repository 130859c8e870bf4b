// The e-mail lines of the NF-e and NFS-e texts.
#include "edoc/nfe/tx2_nfe.h"

namespace orbek {

namespace {

std::string juntar(const std::vector<std::string>& Itens, std::string_view Separador) {
    std::string r;
    for (const auto& i : Itens) {
        if (!r.empty()) r += Separador;
        r += i;
    }
    return r;
}

} // namespace

namespace {

std::vector<std::string> linhasEmail(const std::vector<std::string>& Destinatarios,
                                     const std::vector<std::string>& Transportadora, std::string_view Separador,
                                     const std::string& Assunto, const std::string& Texto, bool AnexaPDF) {
    std::vector<std::string> r;
    const std::string dest = juntar(Destinatarios, Separador), transp = juntar(Transportadora, Separador);
    if (!dest.empty() && !transp.empty()) {
        r.push_back("EmailDestinatario=" + dest);
        r.push_back("EmailCCo=" + transp);
    } else if (!dest.empty() || !transp.empty()) {
        r.push_back("EmailDestinatario=" + (dest.empty() ? transp : dest));
    }
    if (!r.empty()) {
        r.push_back("Assunto=" + Assunto);
        r.push_back("Texto=" + Texto);
        if (AnexaPDF) r.push_back("AnexaPDF=1");
    }
    return r;
}

} // namespace

std::vector<std::string> linhasEmailNFe(const std::vector<std::string>& Destinatarios,
                                        const std::vector<std::string>& Transportadora, std::string_view Numero) {
    return linhasEmail(Destinatarios, Transportadora, ",", "NOTA FISCAL ELETRÔNICA : " + std::string(Numero),
                       "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", true);
}

std::vector<std::string> linhasEmailNFSe(const std::vector<std::string>& Destinatarios,
                                         const std::vector<std::string>& Transportadora, std::string_view Numero) {
    return linhasEmail(Destinatarios, Transportadora, ";", "NOTA FISCAL DE SERVICO ELETRONICA : " + std::string(Numero),
                       "Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ", false);
}

namespace {

using LinhasEmail = std::vector<std::string> (*)(const std::vector<std::string>&, const std::vector<std::string>&,
                                                 std::string_view);

// The billing ("FA") addresses of the note's recipient and carrier written by Gera, each line checked.
void montaEmailNFe(db::Lines& SQL) {
    SQL.Add("select case when e.id_entidade = nf.id_entidade_dest then 'D' else 'T' end as papel, trim(e.email) as email,");
    SQL.Add("       trim(to_char(nf.numero_documento, 'FM999999999999999')) as numero, nf.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.nota_fiscal nf");
    SQL.Add("  join orbek_ven.entidade_email e on e.id_entidade in (nf.id_entidade_dest, nf.id_entidade_transportadora)");
    SQL.Add(" where nf.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and e.tipo_mail = 'FA' and trim(e.email) <> ''");
    SQL.Add(" order by nf.id_nota_fiscal, 1, e.id_entidade_email");
}

} // namespace

const ConsultaGrupoNFe kConsultaEmailNFe{"Q_EmailNFe", &montaEmailNFe};

namespace {

void incluirEmail(std::vector<std::string>& Linhas, double IdNotaFiscal, LinhasEmail Gera, LoteGruposNFe& Lote) {
    std::vector<std::string> dest, transp;
    std::string numero;
    LinhasNotaNFe linhasNota = Lote.linhas(kConsultaEmailNFe, IdNotaFiscal);
    db::Query& q = linhasNota.consulta();
    for (; linhasNota.dentro(); q.Next()) {
        (q.FieldByName("PAPEL").asString() == "D" ? dest : transp).push_back(q.FieldByName("EMAIL").asString());
        numero = q.FieldByName("NUMERO").asString();
    }
    std::vector<std::string> linhas;
    for (const std::string& l : Gera(dest, transp, numero)) {
        const std::size_t igual = l.find('=');
        incluirCampoConferido(linhas, std::string_view(l).substr(0, igual), std::string_view(l).substr(igual + 1));
    }
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

} // namespace

void incluirEmailNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    incluirEmail(Linhas, IdNotaFiscal, &linhasEmailNFe, lote);
}

void incluirEmailNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    incluirEmail(Linhas, IdNotaFiscal, &linhasEmailNFe, Lote);
}

void incluirEmailNFSe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    incluirEmail(Linhas, IdNotaFiscal, &linhasEmailNFSe, lote);
}

} // namespace orbek
