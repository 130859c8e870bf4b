// The stand-alone note form shown as its list screen: the situation boxes' captions and colours,
// the company's switches, the period, the rows' colours, new, delete, find, the electronic-document
// manager and the close that leaves the note's tax lines in place.
#include "edoc/screens/u_edoc.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

// Returns the first column of the first row, with 0 for no row or null. The statement must name
// its parameter CHAVE.
double numeroConsulta(db::Database& Banco, const std::string& Sql, const db::Value& Chave) {
    db::Query q(Banco);
    q.SQL().setText(Sql);
    q.ParamByName("CHAVE").setValue(Chave);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? 0 : q.Fields(0).asFloat();
}

} // namespace

void TF_Nota_Avulsa::FormShow() {
    db::Database& banco = *Q_Nota_Saida.database();
    // The procedure's own screen codes, one per box.
    const std::pair<CaixaSituacao*, const char*> caixas[] = {{&CkbAbertas, "D"},    {&CkbDivergentes, "I"},
                                                             {&CkbEmEmissao, "E"},  {&CkbEmitidas, "A"},
                                                             {&CkbCanceladas, "C"}, {&CkbDenegadas, "R"}};
    db::Query sp(banco);
    sp.SQL().setText("select situacao, cor_label from orbek_nfe.descricao_situacao_telas(:SITUACAO::varchar)");
    // These codes are not the SITUACAO letters of a note: "I" asks here for the caption of the
    // divergent box, while CorLinha gives a note in "I" the colour of the issued box. The two sets
    // must not be merged.
    for (const auto& [caixa, codigo] : caixas) {
        sp.Close();
        sp.ParamByName("SITUACAO").setAsString(codigo);
        sp.Open();
        caixa->Caption = sp.FieldByName("SITUACAO").asString();
        caixa->Cor = sp.FieldByName("COR_LABEL").asString();
    }
    const db::Value atual = EmpresaAtual(&banco);
    db::Query p(banco);
    p.SQL().setText("select /*PRG#4492*/ utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor"
                    "  from orbek_ven.parametros where codigo_empresa = :EMPRESA::double precision");
    p.ParamByName("EMPRESA").setValue(atual);
    p.Open();
    // A company without a parameter row gets 0 in all three switches.
    utiliza_nfe = p.IsEmpty() ? 0 : static_cast<int>(p.FieldByName("UTILIZA_NFE").asFloat());
    tipo_ambiente = p.IsEmpty() ? 0 : static_cast<int>(p.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").asFloat());
    tipo_emissor = p.IsEmpty() ? 0 : static_cast<int>(p.FieldByName("TIPO_EMISSOR").asFloat());
    Q_Empresa.setDatabase(&banco);
    Q_Empresa.Close();
    // Lists the companies the user has permission for. The code is padded to two digits, so
    // company 3 reads "(03) " before its name and sorts ahead of "(12) "; collate "C" makes that
    // order independent of the database's locale. nome_empresa keeps the name without the prefix.
    Q_Empresa.SQL().setText(
        "select x.* from (select e.codigo_empresa,"
        "       ('(' || to_char(e.codigo_empresa, 'FM09') || ') ' || e.razao_social)::varchar razao_social,"
        "       e.uf, (e.municipio || ' - ' || e.uf)::varchar cidade, e.razao_social nome_empresa"
        "  from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1) x"
        " order by x.razao_social collate \"C\"");
    Q_Empresa.Open();
    // The current company is taken if it is among the permitted ones, otherwise the first of the
    // list; with an empty list Empresa keeps its value.
    if (!atual.isNull() && Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(atual.toDouble())))
        Empresa = atual.toDouble();
    else if (!Q_Empresa.IsEmpty())
        Empresa = Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat();
    // The date comes from the server, so a wrong workstation clock does not shift the period. On
    // 31 March it runs from 1 March to 31 March.
    const db::DateTime hoje = DataHoraServidor(&banco).date();
    ADTDataInicial = hoje - 30;
    ADTDataFinal = hoje;
    Q_Nota_Saida.Close();
    Q_Nota_Saida.SQL().setText(SqlNotaAvulsa());
    Q_Nota_Saida.Open();
}

// Relies on the colours FormShow read into the boxes. Selection wins over the situation, and a
// letter not tested here takes the colour of the cancelled box.
std::string TF_Nota_Avulsa::CorLinha(const std::string& SituacaoNota, bool Selecionada) const {
    if (Selecionada) return "clWhite";
    if (SituacaoNota == "I") return CkbEmitidas.Cor;
    if (SituacaoNota == "P") return CkbAbertas.Cor;
    if (SituacaoNota == "D") return CkbDivergentes.Cor;
    if (SituacaoNota == "G") return CkbEmEmissao.Cor;
    if (SituacaoNota == "R") return CkbDenegadas.Cor;
    return CkbCanceladas.Cor;
}

void TF_Nota_Avulsa::B_NovoClick() {
    TF_Nota_Avulsa_Detalhe* d = Detalhe();
    d->HabilitaTela(true);
    d->Novo1->setEnabled(true);
    d->Grava1->setEnabled(true);
    d->HabilitaMenus(true);
    d->Reprocessar1->setEnabled(true);
    // The new row in the record form, shown for typing (the row gets its defaults on insert).
    d->NovoRegistro(Q_Nota_Saida);
}

// Returns true once the note is deleted, and false when there is no row, when items or titles hold
// it back, or when the user declines.
bool TF_Nota_Avulsa::B_ExcluiClick() {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return false;
    db::Database& banco = *Q_Nota_Saida.database();
    const db::Value nota = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    if (numeroConsulta(banco,
                       "select count(*) from orbek_mat.item_nota_servico"
                       " where sequencial_nota_saida = :CHAVE::double precision",
                       nota) > 0) {
        ui::information(ui::u("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota."));
        return false;
    }
    // The join counts links whose title exists; a link left without its title does not hold the
    // note back and is removed by the handler below.
    if (numeroConsulta(banco,
                       "select count(*) from orbek_fin.relacionamento_titulo_receber r"
                       "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                       " where r.sequencial_nota_saida = :CHAVE::double precision",
                       nota) > 0) {
        ui::information(ui::u("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois excluir a nota."));
        return false;
    }
    if (ui::confirm(ui::u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return false;
    // The note's titles (and the links that name them) go with it, in the delete's transaction.
    auto antes = Q_Nota_Saida.BeforeDelete;
    // Replaces the query's handler for this one delete, and the earlier handler does not run
    // meanwhile. The key is captured by value, so it does not depend on the row being deleted.
    Q_Nota_Saida.BeforeDelete = [&banco, nota](db::DataSet&) {
        db::Query q(banco);
        // Titles go before the links because the subselect finds them through the links; in the
        // reverse order it would match nothing.
        q.SQL().setText("delete /*PRG #4486*/ from orbek_fin.titulo_receber where sequencial_titulo_receber in ("
                        "select r.sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber r"
                        " where r.sequencial_nota_saida = :NOTA::double precision)");
        q.ParamByName("NOTA").setValue(nota);
        q.ExecSQL();
        q.SQL().setText("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = :NOTA::double precision");
        q.ParamByName("NOTA").setValue(nota);
        q.ExecSQL();
    };
    // Puts the earlier handler back on return and on exception alike. Otherwise a later delete
    // would run with this note's key.
    struct Devolve {
        db::Query& q;
        db::DataSetEvent e;
        ~Devolve() { q.BeforeDelete = std::move(e); }
    } devolve{Q_Nota_Saida, std::move(antes)};
    // Delete acts on the cached rows and ApplyUpdates sends the change to the database. On failure
    // CancelUpdates brings the row back to the list before the exception goes on; CommitUpdates
    // waits until the transaction has succeeded.
    try {
        db::EmTransacao(banco, "exclui_nota_avulsa", [&] {
            Q_Nota_Saida.Delete();
            Q_Nota_Saida.ApplyUpdates();
        });
    } catch (...) {
        Q_Nota_Saida.CancelUpdates();
        throw;
    }
    Q_Nota_Saida.CommitUpdates();
    return true;
}

void TF_Nota_Avulsa::B_LocalizaClick() {
    Q_Nota_Saida.Close();
    Q_Nota_Saida.Open();
}

void TF_Nota_Avulsa::b_eDocClick() {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty() || Q_Nota_Saida.FieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::information(ui::u("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
        return;
    }
    db::Query categoria(*Q_Nota_Saida.database());
    LeCategoriaPedido(categoria, Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    if (!categoria.IsEmpty() && categoria.FieldByName("NFE_TRANSMITIDA_FORA_SISTEMA").asFloat() == 1) {
        ui::information(ui::u("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Marvolen (eDoc)."));
        return;
    }
    const bool nfe = Q_Nota_Saida.FieldByName("ESPECIE").asString() == "NFe";
    const double id = Q_Nota_Saida.FieldByName("ID_NOTA_FISCAL").asFloat();
    // An NFe is opened by its id, other documents through list 10, which is emptied first so that
    // an earlier selection does not linger. Null selections are skipped: {null, 57} leaves 57, and
    // with nothing left the current row's id is used.
    if (!nfe) {
        db::Database& banco = *Q_Nota_Saida.database();
        LimpaClausulaIn(10, banco);
        std::vector<db::Value> ids;
        for (const db::Value& v : Selecionados)
            if (!v.isNull()) ids.push_back(v);
        if (ids.empty()) ids.emplace_back(id);
        InsereClausulaIn(10, ids, banco);
    }
    // A function set in AbreGerenciador takes the place of the built-in screen; otherwise Libera
    // deletes the screen even when an exception leaves the block.
    if (AbreGerenciador) {
        AbreGerenciador(nfe, id, 10);
    } else {
        auto* f = new TF_eDoc(nullptr);
        F_eDoc = f;
        struct Libera {
            TF_eDoc* f;
            ~Libera() { delete f; }
        } libera{f};
        if (nfe) f->gerenciarNFe(id);
        else f->gerenciarNFSe(10);
    }
    B_LocalizaClick();
}

// Looks at the row the list stands on at closing, and goes on to AbreTributacaoNota just when that
// note's key is in gravadas_.
void TF_Nota_Avulsa::FormClose() {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    if (!gravadas_.count(Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat())) return;
    AbreTributacaoNota();
}

} // namespace orbek
