/*
 * Keeps cargo manifests: lists them by situation, numbers and creates them, adds a freight bill's
 * notes, edits, deletes, cancels, reopens and prints them. The situation drives the rules: 'G' is
 * generated, 'I' printed and 'C' cancelled, and the button and colour helpers read the same
 * letters. Writes run inside db::EmTransacao, and changes that need a generated manifest check it
 * under a row lock in that transaction. Empresa and Situacoes must be set before Atualizar, which
 * reloads the list after cancelling, reopening and printing.
 */
#include "invoicing/freight/manifesto_carga_regras.h"

#include "frame/u_orbek.h"
#include "invoicing/freight/frete_ctrc_impressao.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cctype>

namespace orbek {

// A generated manifest ("G") allows changing, deleting, printing and cancelling; a printed one
// ("I") allows Libera and Cancela; a cancelled one ("C") allows Libera alone.
BotoesManifesto BotoesParaManifesto(const std::string& Situacao) {
    BotoesManifesto b;
    b.Altera = b.Exclui = b.Print = Situacao == "G";
    b.Libera = Situacao != "G";
    b.Cancela = Situacao != "C";
    return b;
}

// Selection is tested first, so a selected row is white whatever its situation. Red covers
// cancelled manifests and unexpected letters.
QColor CorManifesto(const std::string& Situacao, bool Selecionada) {
    if (Selecionada) return QColor(Qt::white);
    if (Situacao == "G") return QColor(Qt::blue);
    if (Situacao == "I") return QColor(Qt::black);
    return QColor(Qt::red);
}

// Collects runs of digits and treats other characters as separators: "12/345 e 6" gives 12, 345
// and 6. Runs longer than 15 digits are dropped, as a double does not hold all longer whole
// numbers exactly. Repeated numbers are kept.
std::vector<double> NumerosNotasManifesto(const std::string& Texto) {
    std::vector<double> numeros;
    std::string atual;
    const auto fecha = [&] {
        if (!atual.empty() && atual.size() <= 15) numeros.push_back(db::toNumber(atual));
        atual.clear();
    };
    for (char c : Texto) {
        // The cast matters for accented letters: their bytes can be negative as char, and isdigit
        // is undefined for such values.
        if (std::isdigit(static_cast<unsigned char>(c))) atual += c;
        else fecha();
    }
    // Closes a number that ends the text, which has no separator after it.
    fecha();
    return numeros;
}

// Prefers the bill's linked notes marked as own (NOTA_FISCAL_PROPRIA = 1). When there are none, it
// falls back to the numbers typed in NOTAS_MANIFESTO, looked up within the bill's company. An
// unknown bill gives an empty list.
std::vector<NotaManifesto> NotasDoFrete(db::Database& Banco, double IdFrete) {
    const auto le = [&](const std::string& Sql, const ParametrosConsulta& P) {
        std::vector<NotaManifesto> notas;
        db::Query q(Banco);
        AbreConsulta(q, Sql, P);
        for (q.First(); !q.Eof(); q.Next())
            notas.push_back({q["SEQUENCIAL_NOTA_SAIDA"].asFloat(), q["NOTA_SAIDA"].asFloat(), q["VALOR_TOTAL"].asFloat(),
                             q["CLIENTE"].asString()});
        return notas;
    };
    const std::string colunas =
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.VALOR_TOTAL, CL.NOME_CLIENTE AS CLIENTE"
        " FROM ORBEK_MAT.NOTA_SAIDA NS LEFT JOIN ORBEK_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE ";
    std::vector<NotaManifesto> notas =
        le(colunas + "WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM ORBEK_PEC.FRETE_CTRC_NOTA N"
                     " WHERE N.ID_FRETE_CTRC = :ID::double precision AND N.NOTA_FISCAL_PROPRIA = 1)"
                     " ORDER BY NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA",
           {{"ID", IdFrete}});
    if (!notas.empty()) return notas;
    db::Query f(Banco);
    AbreConsulta(f,
                 "SELECT CODIGO_EMPRESA, NOTAS_MANIFESTO FROM ORBEK_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID::double precision",
                 {{"ID", IdFrete}});
    if (f.IsEmpty()) return notas;
    // A number can match several notes, and they are all taken; one typed twice brings its notes
    // twice, which the insert in AdicionaNotasFrete filters out.
    for (double numero : NumerosNotasManifesto(f["NOTAS_MANIFESTO"].asString())) {
        std::vector<NotaManifesto> uma =
            le(colunas + "WHERE NS.NOTA_SAIDA = :NUMERO::double precision AND NS.CODIGO_EMPRESA = :EMPRESA::double precision"
                         " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA",
               {{"NUMERO", numero}, {"EMPRESA", f["CODIGO_EMPRESA"].asFloat()}});
        notas.insert(notas.end(), uma.begin(), uma.end());
    }
    // Gives the fallback the same order as the linked notes: by number, then by sequential. The
    // sort has to be stable because it compares the number alone, and notes sharing one arrive
    // already ordered by sequential.
    std::stable_sort(notas.begin(), notas.end(),
                     [](const NotaManifesto& a, const NotaManifesto& b) { return a.Numero < b.Numero; });
    return notas;
}

// Sets the statement and the printer but does not open the query; the first Atualizar does. The
// left joins keep manifests without a freight bill in the list.
ManifestoCarga::ManifestoCarga(db::Database& Banco) : Q_ManifestoCarga(Banco), banco_(Banco) {
    Q_ManifestoCarga.SQL().setText(
        "SELECT M.*, F.NUMERO_CTRC, F.VALOR_TOTAL, RE.NOME AS REMETENTE, DE.NOME AS DESTINATARIO"
        " FROM ORBEK_PEC.MANIFESTO_CARGA M LEFT JOIN ORBEK_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC"
        " LEFT JOIN ORBEK_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
        " LEFT JOIN ORBEK_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"
        " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA::double precision AND M.SITUACAO IN (:G, :I, :C)"
        " ORDER BY M.NUMERO_MANIFESTO");
    ConfiguraImpressoraManifesto(RDprint);
}

// The query is closed first so that reopening uses the new parameters. A situation switched off is
// bound as a blank, which is none of the three letters; with all three off the list comes out
// empty.
void ManifestoCarga::Atualizar() {
    Q_ManifestoCarga.Close();
    Q_ManifestoCarga.ParamByName("CODIGO_EMPRESA").setAsFloat(Empresa);
    Q_ManifestoCarga.ParamByName("G").setAsString(Situacoes.Geradas ? "G" : " ");
    Q_ManifestoCarga.ParamByName("I").setAsString(Situacoes.Impressos ? "I" : " ");
    Q_ManifestoCarga.ParamByName("C").setAsString(Situacoes.Cancelados ? "C" : " ");
    Q_ManifestoCarga.Open();
}

// A preview taken without the lock: another user may save first, so NovoManifesto works out the
// number again and the saved one can differ. An empty table gives 1.
double ManifestoCarga::ProximoNumero() {
    db::Query q(banco_);
    AbreConsulta(q, "SELECT COALESCE(MAX(NUMERO_MANIFESTO), 0) + 1 AS N FROM ORBEK_PEC.MANIFESTO_CARGA", {});
    return q["N"].asFloat();
}

double ManifestoCarga::NovoManifesto(double IdFrete, const std::string& Observacao) {
    double id = 0;
    db::EmTransacao(banco_, "manifesto_carga", [&] {
        // One numbering over every company: taken under its lock, so two saves never share a number.
        banco_.execute("select pg_advisory_xact_lock(hashtext('orbek_pec.numeracao_manifesto'))");
        // The id is drawn before the insert so that it can be returned to the caller.
        db::Query q(banco_);
        AbreConsulta(q, "SELECT NEXTVAL('ORBEK_PEC.SQ_MANIFESTO_CARGA') AS ID", {});
        id = q["ID"].asFloat();
        // max() without GROUP BY returns a row even from an empty table, so the first manifest is
        // inserted with number 1. A bill id of 0 is stored as null, meaning no freight bill.
        banco_.execute("insert into orbek_pec.manifesto_carga (id_manifesto_carga, codigo_empresa, numero_manifesto,"
                       " id_frete_ctrc, data_emissao, situacao, usuario_emissao, observacao)"
                       " select $1, $2, coalesce(max(numero_manifesto), 0) + 1, nullif($3::double precision, 0),"
                       " current_date, 'G', upper(session_user), upper($4) from orbek_pec.manifesto_carga",
                       {db::Value(id), db::Value(Empresa), db::Value(IdFrete), db::Value(Observacao)});
    });
    return id;
}

// Links the bill to the manifest, then adds its notes, and returns how many items were really
// inserted. A manifest that is not in 'G' gets no items and the result is 0.
int ManifestoCarga::AdicionaNotasFrete(double IdManifesto, double IdFrete) {
    const std::vector<NotaManifesto> notas = NotasDoFrete(banco_, IdFrete);
    int incluidas = 0;
    db::EmTransacao(banco_, "manifesto_carga", [&] {
        banco_.execute("update orbek_pec.manifesto_carga set id_frete_ctrc = nullif($2::double precision, 0)"
                       " where id_manifesto_carga = $1",
                       {db::Value(IdManifesto), db::Value(IdFrete)});
        if (notas.empty()) return;
        db::Query m(banco_);
        // FOR UPDATE holds the manifest's row until the transaction ends, so it cannot be printed
        // or cancelled between this check and the inserts.
        AbreConsulta(m,
                     "SELECT SITUACAO FROM ORBEK_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :ID::double precision FOR UPDATE",
                     {{"ID", IdManifesto}});
        if (m.IsEmpty() || m["SITUACAO"].asString() != "G") return;
        // A note already on the manifest is skipped and not counted: three notes with one already
        // there give 2. Adding the same bill again therefore does not duplicate items.
        for (const NotaManifesto& n : notas)
            incluidas += static_cast<int>(banco_.executeCount(
                "insert into orbek_pec.item_manifesto_carga (id_item_manifesto_carga, id_manifesto_carga,"
                " sequencial_nota_saida, valor_nota) select nextval('orbek_pec.sq_item_manifesto_carga'), $1, $2, $3"
                " where not exists (select 1 from orbek_pec.item_manifesto_carga i where i.id_manifesto_carga = $1"
                " and i.sequencial_nota_saida = $2)",
                {db::Value(IdManifesto), db::Value(n.Sequencial), db::Value(n.Valor)}));
    });
    // Raised after the transaction has ended, so the refusal does not interrupt the update that
    // links the bill.
    if (notas.empty()) throw Refusal(kNenhumaNotaManifesto, Refusal::Kind::Information);
    return incluidas;
}

// The question comes before the transaction opens, so no lock is held while the user decides; the
// other confirmed actions do the same.
void ManifestoCarga::ExcluiItem(double IdItem) {
    if (ui::confirm(QString::fromUtf8("Deseja excluir registro?")) != ui::mrYes) return;
    db::EmTransacao(banco_, "manifesto_carga", [&] {
        banco_.execute("delete from orbek_pec.item_manifesto_carga where id_item_manifesto_carga = $1",
                       {db::Value(IdItem)});
    });
}

namespace {
// The manifest's situation read under its row's lock; not 'G' refuses.
void exigeGerado(db::Database& Banco, double IdManifesto) {
    db::Query m(Banco);
    AbreConsulta(m,
                 "SELECT SITUACAO FROM ORBEK_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :ID::double precision FOR UPDATE",
                 {{"ID", IdManifesto}});
    if (m.IsEmpty() || m["SITUACAO"].asString() != "G") throw Refusal(kManifestoNaoGerado, Refusal::Kind::Information);
}
} // namespace

void ManifestoCarga::GravaObservacao(double IdManifesto, const std::string& Observacao) {
    db::EmTransacao(banco_, "manifesto_carga", [&] {
        exigeGerado(banco_, IdManifesto);
        banco_.execute("update orbek_pec.manifesto_carga set observacao = upper($2) where id_manifesto_carga = $1",
                       {db::Value(IdManifesto), db::Value(Observacao)});
    });
}

// Items go before the manifest, so none is left pointing at a deleted one, and a refusal from
// exigeGerado comes before either delete.
void ManifestoCarga::ExcluiManifesto(double IdManifesto) {
    if (ui::confirm(QString::fromUtf8("Deseja excluir registro?")) != ui::mrYes) return;
    db::EmTransacao(banco_, "manifesto_carga", [&] {
        exigeGerado(banco_, IdManifesto);
        banco_.execute("delete from orbek_pec.item_manifesto_carga where id_manifesto_carga = $1", {db::Value(IdManifesto)});
        banco_.execute("delete from orbek_pec.manifesto_carga where id_manifesto_carga = $1", {db::Value(IdManifesto)});
    });
}

void ManifestoCarga::Cancela(double IdManifesto) {
    if (ui::confirm(QString::fromUtf8("Deseja Realmente Cancelar o MANIFESTO ??")) == ui::mrYes)
        db::EmTransacao(banco_, "manifesto_carga", [&] {
            banco_.execute("update orbek_pec.manifesto_carga set situacao = 'C', data_cancelamento = localtimestamp(0),"
                           " usuario_cancelamento = upper(session_user) where id_manifesto_carga = $1",
                           {db::Value(IdManifesto)});
        });
    // Runs after a declined question too, so the list is refreshed either way.
    Atualizar();
}

// Puts a printed or cancelled manifest back to 'G', which again lets exigeGerado accept it for
// edits and deletion.
void ManifestoCarga::VoltaGerado(double IdManifesto) {
    if (ui::confirm(QString::fromUtf8("Deseja Voltar o MANIFESTO para a Situação Gerada ??")) == ui::mrYes)
        db::EmTransacao(banco_, "manifesto_carga", [&] {
            banco_.execute("update orbek_pec.manifesto_carga set situacao = 'G' where id_manifesto_carga = $1",
                           {db::Value(IdManifesto)});
        });
    Atualizar();
}

// The report is selected by the manifest's freight bill, and the town comes from the company set
// in Empresa. An unknown manifest returns before the printer is opened.
void ManifestoCarga::Imprime(double IdManifesto) {
    db::Query m(banco_);
    AbreConsulta(m,
                 "SELECT M.ID_FRETE_CTRC, E.MUNICIPIO FROM ORBEK_PEC.MANIFESTO_CARGA M"
                 " LEFT JOIN ORBEK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :EMPRESA::double precision"
                 " WHERE M.ID_MANIFESTO_CARGA = :ID::double precision",
                 {{"ID", IdManifesto}, {"EMPRESA", Empresa}});
    if (m.IsEmpty()) return;
    try {
        RDprint.Abrir();
        db::Query r(banco_);
        AbreConsulta(r, SqlRelatorioManifesto(), {{"ID_FRETE_CTRC", m["ID_FRETE_CTRC"].asFloat()}});
        ImprimeManifestosFrete(RDprint, r, m["MUNICIPIO"].asString(), DataHoraServidor(&banco_));
        // Printed only once the job reached the printer.
        if (RDprint.Setup(Janela))
            db::EmTransacao(banco_, "manifesto_carga", [&] {
                banco_.execute("update orbek_pec.manifesto_carga set situacao = 'I' where id_manifesto_carga = $1",
                               {db::Value(IdManifesto)});
            });
    } catch (...) {
        RDprint.Fechar();
        Atualizar();
        throw;
    }
    RDprint.Fechar();
    Atualizar();
}

} // namespace orbek
