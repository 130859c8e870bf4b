/*
 * Asks how to go on with a loading list's freight bills and runs the choice once OK is pressed.
 * Generation goes back to the opener through its callback. Editing queries the loading list's
 * bills, presets the bill list's filters from the oldest one and shows that list modally.
 */
#include "invoicing/notes/u_nota_faturada_ctrc.h"

#include "frame/u_orbek.h"
#include "invoicing/freight/u_fretes_ctrc_lista.h"

namespace orbek {

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(QWidget* Owner, db::Database& Banco, double SequencialRomaneio)
    : TFilter5(Owner), banco_(Banco), romaneio_(SequencialRomaneio) {
    setObjectName(QStringLiteral("F_Nota_Faturada_CTRC"));
    setCaption(QString::fromUtf8("Opções"));
    RadioGroup1 = new ui::RadioGroup(this, QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Editar CTRC"), QStringLiteral("Gerar CTRC")});
    RadioGroup1->setItemIndex(0);
    formLayout()->addWidget(RadioGroup1);
    resize(300, 160);
}

void TF_Nota_Faturada_CTRC::SpeedButton2Click(QObject* Sender) {
    TFilter5::SpeedButton2Click(Sender);
    // Index 1 is the second item, "Gerar CTRC"; without a callback it does nothing and still skips
    // the editing.
    if (RadioGroup1->ItemIndex() == 1) {
        if (GeraFrete) GeraFrete();
        return;
    }
    EditarCTRC();
}

void TF_Nota_Faturada_CTRC::EditarCTRC() {
    db::Query q(banco_);
    // The IN subquery yields a bill once even when it covers several notes of the loading list.
    AbreConsulta(q,
                 "SELECT /*PRG# 8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,"
                 " V.DATA_FECHAMENTO_FRETE FROM ORBEK_PEC.FRETE_CTRC F"
                 " LEFT JOIN ORBEK_VEN.VIAGEM_TRANSPORTADORA V ON V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA"
                 " WHERE F.ID_FRETE_CTRC IN (SELECT FN.ID_FRETE_CTRC FROM ORBEK_PEC.FRETE_CTRC_NOTA FN"
                 " JOIN ORBEK_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = FN.SEQUENCIAL_NOTA_SAIDA"
                 " WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO::double precision)"
                 " ORDER BY F.DATA_EMISSAO, F.ID_FRETE_CTRC",
                 {{"ROMANEIO", db::Value(romaneio_)}});
    auto* lista = ui::create<TF_Fretes_CTRC_Lista>(this);
    // Frees the list on every way out, exceptions included.
    struct Libera {
        TF_Fretes_CTRC_Lista* l;
        ~Libera() { l->Free(); }
    } libera{lista};
    lista->editar_frete = true;
    lista->RestringeRomaneio(romaneio_);
    // Rows come oldest first: bills of 3 May (company 2) and 5 May (company 1) give company 2 from
    // 3 May. Without bills, company 0 and a default date are set.
    lista->Empresa = q.IsEmpty() ? 0 : q["CODIGO_EMPRESA"].asFloat();
    lista->DataInicial = q.IsEmpty() ? db::DateTime() : q["DATA_EMISSAO"].asDateTime().date();
    lista->DataFinal = DataHoraServidor(&banco_).date();
    lista->Situacoes = SituacoesFrete{true, true, true};
    if (MostraFretes) MostraFretes(*lista);
    else lista->ShowModal();
}

} // namespace orbek
