// The stand-alone note record form's tax lines and closing: the generation of the note's tax lines
// (GerarTributacaoNota and "Re&processar"), closing with its validation, divergences, the
// database's closing move and freight spread in one transaction, and reopening through its move.
#include "frame/u_orbek.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "outgoing/campos_nota.h"
#include "outgoing/tributacao_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_tributacao.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

using ui::u;
using campos_nota::numero;

// Runs a database routine of the note that returns nothing.
void executaRotinaNota(db::Database& Banco, const char* Rotina, const db::Value& Nota) {
    db::Query q(Banco);
    AbreConsulta(q, std::string("select ") + Rotina + "(:nota::double precision) feito", {{"nota", Nota}});
}

// After a move of the database wrote the note's situation: the row takes the stored situation, and
// its next save finds the row as the move left it.
void tomaSituacaoGravada(db::Query& Nota) {
    db::Query q(*Nota.database());
    AbreConsulta(q, "select situacao from orbek_mat.nota_saida where sequencial_nota_saida = :nota::double precision",
                 {{"nota", Nota["SEQUENCIAL_NOTA_SAIDA"].value()}});
    if (Nota.State() != db::DataSetState::Edit && Nota.State() != db::DataSetState::Insert) Nota.Edit();
    Nota.FieldByName("SITUACAO").setValue(q.FieldByName("SITUACAO").value());
    Nota.TakeServerRow(q);
}

} // namespace

void TF_Nota_Avulsa_Detalhe::reabreLista(db::Query& Lista) {
    Lista.Close();
    Lista.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
    Lista.Open();
}

void TF_Nota_Avulsa_Detalhe::GerarTributacaoNota(int Reprocesso) {
    const db::Value seq = nota()["SEQUENCIAL_NOTA_SAIDA"].value();
    db::Database& banco = *Q_Tributacao.database();
    if (utiliza_nfe == 1) {
        executaRotinaNota(banco, "pkg_tributacao_saida.gera_tributacao_nota_avulsa", seq);
    } else {
        reabreLista(Q_Tributacao);
        if (!Q_Tributacao.IsEmpty() ||
            (Reprocesso == 1 &&
             ui::messageDlg(u("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                            ui::MsgType::Information, ui::mbYesNo) == ui::mrYes))
            executaRotinaNota(banco, "pkg_tributacao_saida.gera_tributacao_nota_avulsa", seq);
    }
    reabreLista(Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::b_ReprocessaTributacaoClick(QObject*) {
    GravaAlterada();
    GerarTributacaoNota(1);
}

void TF_Nota_Avulsa_Detalhe::b_conferir_notaClick(QObject*) {
    if (b_conferir_nota->text() == u("Fec&har")) fechaNota();
    else reabreNota();
}

bool TF_Nota_Avulsa_Detalhe::Verifica_Divergencias() {
    db::Query& n = nota();
    db::Database& banco = *n.database();
    const db::Value seq = n["SEQUENCIAL_NOTA_SAIDA"].value();
    executaRotinaNota(banco, "pkg_nota_saida.validar_nota_avulsa", seq);
    db::Query q(banco);
    AbreConsulta(q, "select count(*) n from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = :nota::double precision",
                 {{"nota", seq}});
    if (!editando()) n.Edit();
    if (numero(q, "N") == 0) {
        // The database's move closes the note ('I' with its electronic note authorised for a
        // category transmitted outside the system, else 'G'); the row takes what it stored.
        executaRotinaNota(banco, "pkg_nota_saida.fechar_nota_avulsa", seq);
        tomaSituacaoGravada(n);
        if (db::Field* s = n.FindField("SITUACAO_NOTA")) s->setAsString(n["SITUACAO"].asString());
        gravaNota();
        return true;
    }
    if (db::Field* f = n.FindField("SITUACAO_NOTA")) f->setAsString("D");
    gravaNota();
    n.Edit();
    return false;
}

bool TF_Nota_Avulsa_Detalhe::passosFechamento() {
    db::Query& n = nota();
    const bool fechou = Verifica_Divergencias();
    if (numero(n, "FRETE") > 0)
        executaRotinaNota(*n.database(), "pkg_item_nota_servico.rateio_valor_frete", n["SEQUENCIAL_NOTA_SAIDA"].value());
    return fechou;
}

void TF_Nota_Avulsa_Detalhe::emUnidadeNota(const char* Ponto, const std::function<void()>& Passo) {
    db::Query& n = nota();
    const db::Value situacao = n["SITUACAO"].value();
    db::Field* situacaoNota = n.FindField("SITUACAO_NOTA");
    const db::Value antes = situacaoNota ? situacaoNota->value() : db::Value();
    try {
        db::EmTransacao(*n.database(), Ponto, Passo);
    } catch (...) {
        // The row in memory as the database has it again (open, in edit, when a step changed it).
        try {
            const bool mudou = !(n["SITUACAO"].value() == situacao) || (situacaoNota && !(situacaoNota->value() == antes));
            if (mudou) {
                tomaSituacaoGravada(n);
                if (situacaoNota) situacaoNota->setValue(antes);
            }
            reabreLista(Q_Divergencia);
        } catch (...) {
        }
        throw;
    }
    reabreLista(Q_Divergencia);
}

void TF_Nota_Avulsa_Detalhe::fechaNota() {
    // The note as typed is saved on its own first: a refusal leaves it in edit.
    if (editando()) Grava();
    bool fechou = false;
    // The validation with its divergences, the situation, the electronic mark and the freight
    // spread stay together or not at all.
    emUnidadeNota("fechamento_nota_avulsa", [&] { fechou = passosFechamento(); });
    if (fechou) {
        Close();
        return;
    }
    mostraAba(TabSheet5);
}

void TF_Nota_Avulsa_Detalhe::reabreNota() {
    db::Query& n = nota();
    db::Database& banco = *n.database();
    db::Field* situacaoNota = n.FindField("SITUACAO_NOTA");
    const db::Value antes = situacaoNota ? situacaoNota->value() : db::Value();
    if (!editando()) n.Edit();
    try {
        // The database's move reopens the note; the row is saved open with it, in one transaction.
        db::EmTransacao(banco, "reabertura_nota_avulsa", [&] {
            executaRotinaNota(banco, "pkg_nota_saida.reabrir_nota_avulsa", n["SEQUENCIAL_NOTA_SAIDA"].value());
            tomaSituacaoGravada(n);
            if (situacaoNota) situacaoNota->setAsString("P");
            Grava();
        });
    } catch (...) {
        try {
            tomaSituacaoGravada(n);
            if (situacaoNota) situacaoNota->setValue(antes);
        } catch (...) {
        }
        throw;
    }
    AtivaDesativaTela(true);
}

void TF_Nota_Avulsa_Detalhe::criaTributacao() {
    Q_Tributacao.setCachedUpdates(true);
    UPD_Tributacao.InsertSQL().setText(
        "insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida,"
        " codigo_natureza_operacao, codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,"
        " imposto_debitado, observacoes, aliquota_icms_corresp) values (:SEQUENCIAL_TRIBUTACAO_SAIDA,"
        " :SEQUENCIAL_NOTA_SAIDA, :CODIGO_NATUREZA_OPERACAO, :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO,"
        " :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_DEBITADO, :OBSERVACOES, :ALIQUOTA_ICMS_CORRESP)");
    UPD_Tributacao.ModifySQL().setText(
        "update orbek_fis.tributacao_saida set sequencial_tributacao_saida = :SEQUENCIAL_TRIBUTACAO_SAIDA,"
        " sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA, codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO,"
        " codigo_tipo_imposto = :CODIGO_TIPO_IMPOSTO, codigo_tipo_tributacao = :CODIGO_TIPO_TRIBUTACAO,"
        " base_calculo = :BASE_CALCULO, aliquota = :ALIQUOTA, imposto_debitado = :IMPOSTO_DEBITADO,"
        " observacoes = :OBSERVACOES, aliquota_icms_corresp = :ALIQUOTA_ICMS_CORRESP"
        " where sequencial_tributacao_saida = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA");
    UPD_Tributacao.DeleteSQL().setText(
        "delete from orbek_fis.tributacao_saida where sequencial_tributacao_saida = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA");
    Q_Tributacao.setUpdateObject(&UPD_Tributacao);
    Q_Tributacao.AfterInsert = [this](db::DataSet& t) {
        t.FieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA").setAsFloat(ProximaSequencia("orbek_fis.sq_tributacao_saida"));
        t.FieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
        t.FieldByName("CODIGO_TIPO_TRIBUTACAO").setAsFloat(kLinhaTributado);
        for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) t.FieldByName(c).setAsFloat(0);
    };
    Q_Tributacao.BeforePost = [this](db::DataSet& t) {
        const ContextoItemNota ctx = ContextoItem();
        try {
            ChecaLinhaTributacao(t, *t.database(), ctx.UFNota, ctx.UFEmpresa, numero(nota(), "CODIGO_EMPRESA"));
        } catch (const RecusaItemNota& r) {
            if (TF_Nota_Avulsa_Detalhe_Tributacao* f = F_Nota_Avulsa_Detalhe_Tributacao; f && f->isVisible())
                (r.Campo == "CODIGO_TIPO_IMPOSTO" ? static_cast<QWidget*>(f->DBEdit3) : f->DBEdit1)->setFocus();
            throw;
        }
    };
    // Generated lines are the database's while electronic notes are in use.
    Q_Tributacao.AfterScroll = [this](db::DataSet& t) {
        const bool livre = !(utiliza_nfe == 1 && campos_nota::texto(t, "ORIGEM") == "A");
        for (ui::SpeedButton* b : {B_Modifica_Trib, B_Exclui_Trib}) b->setEnabled(livre && !t.IsEmpty());
        for (ui::MenuItem* m : {Modifica3, Exclui3}) m->setEnabled(livre && !t.IsEmpty());
    };
    // The dialog edits this form's current tax line.
    F_Nota_Avulsa_Detalhe_Tributacao = ui::create<TF_Nota_Avulsa_Detalhe_Tributacao>(this);
    for (QWidget* w : F_Nota_Avulsa_Detalhe_Tributacao->findChildren<QWidget*>())
        if (auto* d = dynamic_cast<ui::DataAware*>(w); d && !d->dataField().isEmpty()) d->setDataSource(&DS_Tributacao);
    auto dialogo = [this]() -> TF_Nota_Avulsa_Detalhe_Tributacao& {
        TF_Nota_Avulsa_Detalhe_Tributacao& f = *F_Nota_Avulsa_Detalhe_Tributacao;
        const ContextoItemNota ctx = ContextoItem();
        f.UFEmpresa = ctx.UFEmpresa;
        f.UFNota = ctx.UFNota;
        f.Empresa = numero(nota(), "CODIGO_EMPRESA");
        return f;
    };
    B_Adiciona_Trib->OnClick = [this, dialogo](QObject*) {
        GravaAlterada();
        dialogo().NovoRegistro(Q_Tributacao);
    };
    B_Modifica_Trib->OnClick = [this, dialogo](QObject*) {
        if (!Q_Tributacao.IsEmpty()) dialogo().AlteraRegistro(Q_Tributacao);
    };
    B_Exclui_Trib->OnClick = [this, dialogo](QObject*) {
        if (!Q_Tributacao.IsEmpty()) dialogo().ExcluiRegistro(Q_Tributacao);
    };
}

} // namespace orbek
