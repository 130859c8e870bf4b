// The "Títulos" tab of the stand-alone note record form: the note's receivable titles (linked
// through relacionamento_titulo_receber), the client rule, the sum check against the note's total,
// adding and changing a title through the receivable-title screen, deleting one, and the titles'
// generation by the database on showing the tab and on closing the form.
#include "outgoing/u_nota_avulsa_detalhe.h"

#include "frame/u_orbek.h"
#include "outgoing/campos_nota.h"
#include "outgoing/u_nota_avulsa.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/u_titulo_receber_novo.h"

namespace orbek {

namespace {

using ui::u;
using campos_nota::numero;
using campos_nota::vazio;

const char* const kSqlTitulos =
    "select /*PRG#4487*/ t.*, et.codigo_especie,"
    "       substr(orbek_fin.descricao_titulo_receber(t.sequencial_titulo_receber), 1, 40) as descricao_titulo,"
    "       coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0) as valor_liquido,"
    "       t.data_baixa as data_liquidacao, et.descricao as descricao_especie_titulo,"
    "       ec.descricao as descricao_especie_cobranca"
    "  from orbek_fin.relacionamento_titulo_receber r"
    "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
    "  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = t.sequencial_especie_titulo"
    "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca"
    " where r.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
    " order by t.data_vencimento, t.sequencial_titulo_receber";

const char* const kFormatoValor = "##,###,##0.00";

// The receivable-title screen as a title factory for this note; released however the command ends.
struct TelaTitulo {
    TF_Titulo_Receber_Novo* Tela;
    explicit TelaTitulo(QWidget* Dono) : Tela(ui::create<TF_Titulo_Receber_Novo>(Dono)) { F_Titulo_Receber_Novo = Tela; }
    ~TelaTitulo() { Tela->Free(); }
    // Copying is barred because two holders of one screen would each free it.
    TelaTitulo(const TelaTitulo&) = delete;
    TelaTitulo& operator=(const TelaTitulo&) = delete;
};

// Opens the screen's own title query for one company and one title key, with the same flag in the
// three situation parameters. Adding passes key -1 with "N"; changing passes the chosen title's
// key with "S".
void abreTitulosTela(TF_Titulo_Receber_Novo& t, double Empresa, double Chave, const char* Situacoes) {
    db::Query& q = t.Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").setAsInteger(static_cast<int>(Empresa));
    q.ParamByName("CHAVE").setAsFloat(Chave);
    q.ParamByName("ABERTO").setAsString(Situacoes);
    q.ParamByName("LIQUIDADO").setAsString(Situacoes);
    q.ParamByName("VENCIDO").setAsString(Situacoes);
    q.Open();
}

} // namespace

// Has to run before AtualizaTitulosCliente and GeraTitulos, which bind parameters named in the
// texts set here. The rules for buttons and menus sit in AfterOpen so that reopening the list
// applies them again.
void TF_Nota_Avulsa_Detalhe::ligaTitulos() {
    Q_Titulo_Receber.SQL().setText(kSqlTitulos);
    Q_Titulo_Receber.AfterOpen = [this](db::DataSet& q) {
        for (const char* c : {"VALOR", "VALOR_RECEBIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA"})
            if (db::Field* f = q.FindField(c)) f->setDisplayFormat(kFormatoValor);
        // A note with titles keeps its client; an issued note takes no new client either. A closed
        // note ("&Reabrir") and a transfer's note keep everything off.
        const bool semTitulos = q.IsEmpty();
        const bool impressa = nota().Active() && nota()["SITUACAO"].asString() == "I";
        // Whether the note is closed is read from the caption of b_conferir_nota, so changing that
        // text elsewhere changes this rule too.
        const bool aberta = b_conferir_nota->text() != u("&Reabrir") && !impressa && !SomenteTransferencia;
        // On an open note without titles the client can be chosen while change and delete are off;
        // once a title exists it is the other way round.
        DBEdit1->setEnabled(semTitulos && aberta);
        b_cliente->setEnabled(semTitulos && aberta);
        for (QWidget* w : std::initializer_list<QWidget*>{B_Modifica_Titulo, B_Exclui_Titulo}) w->setEnabled(!semTitulos && aberta);
        for (ui::MenuItem* m : {Modifica2, Exclui2}) m->setEnabled(!semTitulos && aberta);
    };
    Q_Gera_Titulo.setName("Q_Gera_Titulo");
    Q_Gera_Titulo.SQL().setText(
        "call /*PRG#4487*/ pkg_nota_saida.gerar_titulo_nota_saida_avulsa(:SEQUENCIAL_NOTA_SAIDA::double precision)");
    B_Adiciona_Titulo->OnClick = ui::handler(this, &TF_Nota_Avulsa_Detalhe::b_add_tituloClick);
    B_Modifica_Titulo->OnClick = ui::handler(this, &TF_Nota_Avulsa_Detalhe::b_modifica_tituloClick);
    B_Exclui_Titulo->OnClick = ui::handler(this, &TF_Nota_Avulsa_Detalhe::b_exclui_tituloClick);
}

// Just the value 2 forbids titles; any other, 0 included, permits them.
bool TF_Nota_Avulsa_Detalhe::TitulosPermitidos() const { return vObrigatorioTituloReceber != 2; }

void TF_Nota_Avulsa_Detalhe::AtualizaTitulosCliente() {
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
    Q_Titulo_Receber.Open();
}

// Reloads the list as well as comparing the totals. A difference gives a notice and no exception,
// so the caller's work stands. A note without titles sums to 0 and is reported unless its total is
// 0.00 too.
void TF_Nota_Avulsa_Detalhe::Total_Titulo() {
    if (!TitulosPermitidos()) return;
    AtualizaTitulosCliente();
    const db::Value soma =
        ValorConsulta("select coalesce(sum(t.valor), 0) from orbek_fin.relacionamento_titulo_receber r"
                      "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                      " where r.sequencial_nota_saida = :nota::double precision",
                      {{"nota", nota()["SEQUENCIAL_NOTA_SAIDA"].value()}});
    // Compared as the texts the user reads: differences past the cent give no warning.
    const QString textoSoma = report::formatFloat(soma.isNull() ? 0 : soma.toDouble(), QStringLiteral("##,###,###,##0.00"));
    // A sum of 300.001 against 300.00 passes as equal text; 300.01 against 300.00 is reported.
    const QString textoTotal = report::formatFloat(numero(nota(), "VALOR_TOTAL"), QStringLiteral("##,###,###,##0.00"));
    if (textoSoma != textoTotal)
        ui::information(u("AVISO: O valor total das duplicatas ( ") + textoSoma + u(" ) não confere com o total da nota ( ") +
                        textoTotal + u(" ) !"));
}

void TF_Nota_Avulsa_Detalhe::GeraTitulos() {
    db::Database& base = *Q_Gera_Titulo.database();
    db::EmTransacao(base, "gera_titulo_nota_avulsa", [&] {
        Q_Gera_Titulo.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
        Q_Gera_Titulo.ExecSQL();
    });
    AtualizaTitulosCliente();
}

// Returns without a word when there is no open note with a key, titles are forbidden, the payment
// condition or charge kind is empty, or a title is already linked. The tests for an open,
// non-empty query come first because the later ones read its fields.
void TF_Nota_Avulsa_Detalhe::PerguntaGerarTitulo() {
    db::Query& n = nota();
    if (!n.Active() || n.IsEmpty() || vazio(n, "SEQUENCIAL_NOTA_SAIDA") || !TitulosPermitidos()) return;
    if (vazio(n, "CODIGO_CONDICAO_PAGAMENTO") || vazio(n, "ID_ESPECIE_COBRANCA")) return;
    // One link is enough to drop the question, so a note that already has a title is not offered a
    // second generation.
    const db::Value vinculo = ValorConsulta("select /*PRG# 4488*/ count(*) from orbek_fin.relacionamento_titulo_receber"
                                            " where sequencial_nota_saida = :NOTA_SAIDA::double precision",
                                            {{"NOTA_SAIDA", n["SEQUENCIAL_NOTA_SAIDA"].value()}});
    if (!vinculo.isNull() && vinculo.toDouble() > 0) return;
    if (ui::confirm(u("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"), ui::mbYesNo) !=
        ui::mrYes)
        return;
    GeraTitulos();
}

// Pending changes of the note are saved before the permission check, since the new title is filled
// from the note's row and linked by its key; a refusal that follows leaves them saved.
void TF_Nota_Avulsa_Detalhe::b_add_tituloClick(QObject*) {
    if (!B_Adiciona_Titulo->isEnabled()) return;
    if (editando()) GravaAlterada();
    if (!TitulosPermitidos())
        throw Refusal("Atenção! Para esta Categoria de Saída está configurado que não é permitido lançamento de Título a "
                      "Receber! Verifique!",
                      Refusal::Kind::Warning);
    {
        TelaTitulo tela(this);
        TF_Titulo_Receber_Novo& t = *tela.Tela;
        t.avulsa = true;
        t.vSeqNotaSaida = numero(nota(), "SEQUENCIAL_NOTA_SAIDA");
        abreTitulosTela(t, lista_->Empresa, -1, "N");
        // The screen's own defaults first, then the note's.
        db::Query& q = t.Q_Titulo_Receber;
        // Takes the place of the screen's own handler, hence the explicit call to it; values set
        // after that call win over its defaults. It must be assigned before B_Novo is clicked, and
        // may hold t by reference because the query it hangs on belongs to that same screen.
        q.AfterInsert = [this, &t](db::DataSet& r) {
            t.Q_Titulo_ReceberAfterInsert(r);
            db::Query& n = nota();
            auto poe = [&r](const char* Campo, const db::Value& v) {
                if (db::Field* f = r.FindField(Campo)) f->setValue(v);
            };
            poe("CODIGO_EMPRESA", db::Value(lista_->Empresa));
            poe("CODIGO_CLIENTE", n["CODIGO_CLIENTE"].value());
            poe("ORIGEM", db::Value(std::string("F")));
            poe("SEQUENCIAL_NOTA_SAIDA", n["SEQUENCIAL_NOTA_SAIDA"].value());
            poe("CODIGO_ESPECIE", db::Value(std::string("DUP")));
            poe("CODIGO_INDICE", n["CODIGO_INDICE"].value());
        };
        t.B_Novo->Click();
    }
    AtualizaTitulosCliente();
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::b_modifica_tituloClick(QObject*) {
    if (!B_Modifica_Titulo->isEnabled() || Q_Titulo_Receber.IsEmpty()) return;
    {
        TelaTitulo tela(this);
        TF_Titulo_Receber_Novo& t = *tela.Tela;
        t.avulsa = true;
        t.vSeqNotaSaida = numero(nota(), "SEQUENCIAL_NOTA_SAIDA");
        abreTitulosTela(t, lista_->Empresa, numero(Q_Titulo_Receber, "SEQUENCIAL_TITULO_RECEBER"), "S");
        t.B_Altera->Click();
    }
    // Total_Titulo reloads the list too, but returns early when the category forbids titles; this
    // call shows the changed title in that case as well.
    AtualizaTitulosCliente();
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::b_exclui_tituloClick(QObject*) {
    if (!B_Exclui_Titulo->isEnabled() || Q_Titulo_Receber.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    const db::Value titulo = Q_Titulo_Receber["SEQUENCIAL_TITULO_RECEBER"].value();
    db::Database& base = *Q_Titulo_Receber.database();
    // The links and the title go together; a title settled meanwhile is read under its lock.
    db::EmTransacao(base, "exclui_titulo_nota_avulsa", [&] {
        // FOR UPDATE holds the title's row until the transaction ends, so no other session can
        // settle it between this check and the deletes.
        const db::Value baixa = ValorConsulta("select coalesce(t.data_baixa::text, '') from orbek_fin.titulo_receber t"
                                              " where t.sequencial_titulo_receber = :t::double precision for update",
                                              {{"t", titulo}});
        // Thrown before the first delete, so a settled title loses neither its links nor its row.
        if (!baixa.isNull() && !baixa.toString().empty())
            throw Refusal("Título já baixado, não é permitido excluir! Verifique!", Refusal::Kind::Warning);
        db::Query d(base);
        // Goes by the title's key and not the note's, so links of this title to other notes are
        // removed as well, ahead of the row they name.
        d.SQL().setText("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber = :t::double precision");
        d.ParamByName("t").setValue(titulo);
        d.ExecSQL();
        d.SQL().setText("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = :t::double precision");
        d.ParamByName("t").setValue(titulo);
        d.ExecSQL();
    });
    AtualizaTitulosCliente();
    Total_Titulo();
}

} // namespace orbek
