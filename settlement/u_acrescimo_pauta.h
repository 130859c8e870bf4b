#pragma once
// TF_AcrescimoPauta ("Acréscimo Pauta Gado"): the price-list surcharges per head of one day, one
// row per cattle species, edited in TF_AcrescimoPautaDetalhe ("Detalhes Acréscimo Pauta"). The
// price-list calculation adds the day's surcharge of a species to its net unit value; a species
// takes at most one surcharge a day (refused here and kept by the table's key).
#include "forms/c_detail_grid5.h"
#include "forms/c_entry_grid5.h"
#include "platform/ui/data_controls.h"

namespace orbek {

inline constexpr const char* kMsgAcrescimoRepetido =
    "Já existe acréscimo de pauta para esta espécie nesta data!";

class TF_AcrescimoPauta : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_AcrescimoPauta(QWidget* Owner = nullptr);
    ~TF_AcrescimoPauta() override;

    ui::DateEdit* RedivaDateTimeEdit1;  // "Data"
    ui::DBGrid* DBGrid1;

    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    virtual void B_NovoClick(QObject* Sender);
    virtual void MainTableAfterInsert(db::DataSet& DataSet);
    // A second surcharge of the species on the same day is refused.
    virtual void MainTableBeforePost(db::DataSet& DataSet);
    // The list's date as 'DD/MM/YYYY'.
    std::string DataLista() const;
};

class TF_AcrescimoPautaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AcrescimoPautaDetalhe(QWidget* Owner = nullptr);

    ui::DBEdit* DBEdit1;            // "Espécie" (code)
    ui::SpeedButton* SpeedButton1;  // species search
    ui::DBText* DBText1;            // the species' description
    ui::DBNumberEdit* DBEdit2;      // "Valor Acréscimo"
    db::DataSource DS_Linha;

    void FormShow(QObject* Sender) override;
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void DBEdit1Exit(QObject* Sender);
};

} // namespace orbek
