// The editor component ships its Turkish messages in the polite plural; the rest of the interface speaks to the
// user informally. Each entry maps a whole text of the pack that belongs to the editor version in package.json to
// the same text in the informal register (imperatives in the singular, second-person forms in the singular,
// "Lütfen" dropped); placeholders, "&&" markers, quoted names and line breaks are untouched. A new editor
// version brings a new pack: the table is drawn up again for it (the pack test lists what no longer matches).
export const EDITOR_SENLI_CIFTLER: readonly (readonly [kibar: string, senli: string])[] = [
  [
    "Bunu {0} ile erişilebilir görünümde inceleyin.",
    "Bunu {0} ile erişilebilir görünümde incele.",
  ],
  [
    "Şu anda tuş bağlama ile tetiklenemeyen Erişilebilir Görünümü Aç komutu aracılığıyla bu öğeyi erişilebilir görünümde inceleyin.",
    "Şu anda tuş bağlama ile tetiklenemeyen Erişilebilir Görünümü Aç komutu aracılığıyla bu öğeyi erişilebilir görünümde incele.",
  ],
  [
    "Aramak için yazın",
    "Aramak için yaz",
  ],
  [
    "Filtrelemek için yazın",
    "Filtrelemek için yaz",
  ],
  [
    "Beklenmeyen bir hata oluştu. Daha fazla ayrıntı için lütfen günlüğe bakın.",
    "Beklenmeyen bir hata oluştu. Daha fazla ayrıntı için günlüğe bak.",
  ],
  [
    "{0} Ekran okuyucu için iyileştirilmiş modu etkinleştirmek için şunu kullanın{1}",
    "{0} Ekran okuyucu için iyileştirilmiş modu etkinleştirmek için şunu kullan{1}",
  ],
  [
    "{0} Ekran okuyucu için iyileştirilmiş modu etkinleştirmek için {1} ile hızlı seçimi açın ve şu anda klavye aracılığıyla tetiklenemeyen Ekran Okuyucusu Erişilebilirlik Modunu Aç/Kapat komutunu çalıştırın.",
    "{0} Ekran okuyucu için iyileştirilmiş modu etkinleştirmek için {1} ile hızlı seçimi aç ve şu anda klavye aracılığıyla tetiklenemeyen Ekran Okuyucusu Erişilebilirlik Modunu Aç/Kapat komutunu çalıştır.",
  ],
  [
    "{0} Lütfen tuş bağlamaları düzenleyicisine erişerek Ekran Okuyucusu Erişilebilirlik Modunu Aç/Kapat komutu için bir tuş bağlaması atayın {1} ve çalıştırın.",
    "{0} Tuş bağlamaları düzenleyicisine erişerek Ekran Okuyucusu Erişilebilirlik Modunu Aç/Kapat komutu için bir tuş bağlaması ata {1} ve çalıştır.",
  ],
  [
    "Satır İçi Öneriler için erteleme süresini seçin",
    "Satır İçi Öneriler için erteleme süresini seç",
  ],
  [
    "Erteleme süresini dakika cinsinden girin",
    "Erteleme süresini dakika cinsinden gir",
  ],
  [
    "Lütfen pozitif bir sayı girin",
    "Pozitif bir sayı gir",
  ],
  [
    "Erişilebilir Fark Görüntüleyicisi. Gezinmek için yukarı ve aşağı ok tuşlarını kullanın.",
    "Erişilebilir Fark Görüntüleyicisi. Gezinmek için yukarı ve aşağı ok tuşlarını kullan.",
  ],
  [
    " erişilebilirlik yardımını açmak için {0} kullanın.",
    " erişilebilirlik yardımını açmak için {0} kullan.",
  ],
  [
    "Değişmeyen Bölgeyi Katlayın",
    "Değişmeyen Bölgeyi Katla",
  ],
  [
    "Yukarıda daha fazlasını göstermek için tıklayın veya sürükleyin",
    "Yukarıda daha fazlasını göstermek için tıkla veya sürükle",
  ],
  [
    "Aşağıda daha fazlasını göstermek için tıklayın veya sürükleyin",
    "Aşağıda daha fazlasını göstermek için tıkla veya sürükle",
  ],
  [
    "`Tab` tuşuna basıldığında boşluklar ekleyin. Bu ayar, {0} açık olduğunda dosya içeriğine göre geçersiz kılınır.",
    "`Tab` tuşuna basıldığında boşluklar ekle. Bu ayar, {0} açık olduğunda dosya içeriğine göre geçersiz kılınır.",
  ],
  [
    "Satır içi öneriler varken Word tabanlı önerileri kapatın.",
    "Satır içi öneriler varken Word tabanlı önerileri kapat.",
  ],
  [
    "Yalnızca etkin belgeden sözcük önerin.",
    "Yalnızca etkin belgeden sözcük öner.",
  ],
  [
    "Aynı dildeki tüm açık belgelerden sözcük önerin.",
    "Aynı dildeki tüm açık belgelerden sözcük öner.",
  ],
  [
    "Tüm açık belgelerden sözcük önerin.",
    "Tüm açık belgelerden sözcük öner.",
  ],
  [
    "Milisaniye olarak zaman aşımı süresi. Bu süre sonrasında fark hesaplaması iptal edilir. Zaman aşımı olmaması için 0 kullanın.",
    "Milisaniye olarak zaman aşımı süresi. Bu süre sonrasında fark hesaplaması iptal edilir. Zaman aşımı olmaması için 0 kullan.",
  ],
  [
    "Farkların hesaplanacağı MB cinsinden maksimum dosya boyutu. Sınırsız için 0 kullanın.",
    "Farkların hesaplanacağı MB cinsinden maksimum dosya boyutu. Sınırsız için 0 kullan.",
  ],
  [
    "Bulma Pencere Öğesinin düzenleyicinin en üstüne ek satırlar ekleyip eklemeyeceğini denetler. Değeri true olduğunda, Bulma Pencere Öğesi görünürken ekranı ilk satırın ötesine kaydırabilirsiniz.",
    "Bulma Pencere Öğesinin düzenleyicinin en üstüne ek satırlar ekleyip eklemeyeceğini denetler. Değeri true olduğunda, Bulma Pencere Öğesi görünürken ekranı ilk satırın ötesine kaydırabilirsin.",
  ],
  [
    "Bulma Aracı'nın siz yazarken arama yapıp yapmayacağını kontrol eder.",
    "Bulma Aracı'nın sen yazarken arama yapıp yapmayacağını kontrol eder.",
  ],
  [
    "Yazı tipi ligatürleri ('calt' ve 'liga' yazı tipi özellikleri) etkinleştirir/devre dışı bırakır. 'font-feature-settings' CSS özelliğinin ayrıntılı denetimi için bunu bir dizeye çevirin.",
    "Yazı tipi ligatürleri ('calt' ve 'liga' yazı tipi özellikleri) etkinleştirir/devre dışı bırakır. 'font-feature-settings' CSS özelliğinin ayrıntılı denetimi için bunu bir dizeye çevir.",
  ],
  [
    "Çeviriyi font-weight ayarından font-variation-settings ayarına Etkinleştirir/Devre Dışı Bırakır. 'font-variation-settings' CSS özelliğinin ayrıntılı denetimi için bunu bir dize olarak değiştirin.",
    "Çeviriyi font-weight ayarından font-variation-settings ayarına Etkinleştirir/Devre Dışı Bırakır. 'font-variation-settings' CSS özelliğinin ayrıntılı denetimi için bunu bir dize olarak değiştir.",
  ],
  [
    "Birincil sonuca gidin ve bir Peek görünümü gösterin",
    "Birincil sonuca git ve bir Peek görünümü göster",
  ],
  [
    "Birincil sonuca gidin ve diğerlerine Peek'siz gezinmeyi etkinleştirin",
    "Birincil sonuca git ve diğerlerine Peek'siz gezinmeyi etkinleştir",
  ],
  [
    "Bu ayar kullanım dışı. Bunun yerine lütfen 'editor.editor.gotoLocation.multipleDefinitions' veya 'editor.editor.gotoLocation.multipleImplementations' gibi ayrı ayarları kullanın.",
    "Bu ayar kullanım dışı. Bunun yerine 'editor.editor.gotoLocation.multipleDefinitions' veya 'editor.editor.gotoLocation.multipleImplementations' gibi ayrı ayarları kullan.",
  ],
  [
    "Boşluk varsa çizginin üzerinde vurgulamaları göstermeyi tercih edin.",
    "Boşluk varsa çizginin üzerinde vurgulamaları göstermeyi tercih et.",
  ],
  [
    "Kaydırma noktalarını hesaplayan algoritmayı kontrol eder. Erişilebilirlik modundayken, en iyi deneyim için gelişmişin kullanılacağını unutmayın.",
    "Kaydırma noktalarını hesaplayan algoritmayı kontrol eder. Erişilebilirlik modundayken, en iyi deneyim için gelişmişin kullanılacağını unutma.",
  ],
  [
    "Kod eylemi menüsünü devre dışı bırakın.",
    "Kod eylemi menüsünü devre dışı bırak.",
  ],
  [
    "Satır yüksekliğini kontrol eder. \r\n - Satır yüksekliğini yazı tipi boyutundan otomatik olarak hesaplamak için 0 değerini kullanın.\r\n - 0 ile 8 arasındaki değerler, yazı tipi boyutuyla çarpan olarak kullanılır.\r\n - 8 ve daha büyük değerler etkin değerler olarak kullanılır.",
    "Satır yüksekliğini kontrol eder. \r\n - Satır yüksekliğini yazı tipi boyutundan otomatik olarak hesaplamak için 0 değerini kullan.\r\n - 0 ile 8 arasındaki değerler, yazı tipi boyutuyla çarpan olarak kullanılır.\r\n - 8 ve daha büyük değerler etkin değerler olarak kullanılır.",
  ],
  [
    "Satırdaki renk blokları yerine gerçek karakterleri işleyin.",
    "Satırdaki renk blokları yerine gerçek karakterleri işle.",
  ],
  [
    "Mini haritanın genişliğini belirli sayıda sütuna kadar işlenecek şekilde sınırlayın.",
    "Mini haritanın genişliğini belirli sayıda sütuna kadar işlenecek şekilde sınırla.",
  ],
  [
    "Açıklamalarda bölüm üst bilgilerini bulmak için kullanılan normal ifadeyi belirtir. Normal ifade, bölüm üst bilgisini kapsüllerken 'label' ('(?<label>.+)' olarak yazılmış) adlandırılmış bir eşleştirme grubu içermeli, aksi takdirde çalışmayacak. İsteğe bağlı olarak 'separator' adlı başka bir eşleşme grubu  dahil edin. Çok \\n üst bilgileri eşleştirmek için desende bir metin kullanın.",
    "Açıklamalarda bölüm üst bilgilerini bulmak için kullanılan normal ifadeyi belirtir. Normal ifade, bölüm üst bilgisini kapsüllerken 'label' ('(?<label>.+)' olarak yazılmış) adlandırılmış bir eşleştirme grubu içermeli, aksi takdirde çalışmayacak. İsteğe bağlı olarak 'separator' adlı başka bir eşleşme grubu  dahil et. Çok \\n üst bilgileri eşleştirmek için desende bir metin kullan.",
  ],
  [
    "Dizelerin içinde hızlı önerileri etkinleştirin.",
    "Dizelerin içinde hızlı önerileri etkinleştir.",
  ],
  [
    "Açıklamaların içinde hızlı önerileri etkinleştirin.",
    "Açıklamaların içinde hızlı önerileri etkinleştir.",
  ],
  [
    "Dizelerin ve açıklamaların dışında hızlı önerileri etkinleştirin.",
    "Dizelerin ve açıklamaların dışında hızlı önerileri etkinleştir.",
  ],
  [
    "Yazarken önerilerin otomatik olarak görünüp görünmeyeceğini denetler. Bu; açıklamalar, dizeler ve diğer kodlarda yazmak için denetlenebilir. Hızlı öneri, hayalet metin olarak veya öneri pencere öğesiyle gösterilecek şekilde yapılandırılabilir. Ayrıca, önerilerin özel karakterlerle tetiklenip tetiklenmeyeceğini denetleyen '{0}' ayarına dikkat edin.",
    "Yazarken önerilerin otomatik olarak görünüp görünmeyeceğini denetler. Bu; açıklamalar, dizeler ve diğer kodlarda yazmak için denetlenebilir. Hızlı öneri, hayalet metin olarak veya öneri pencere öğesiyle gösterilecek şekilde yapılandırılabilir. Ayrıca, önerilerin özel karakterlerle tetiklenip tetiklenmeyeceğini denetleyen '{0}' ayarına dikkat et.",
  ],
  [
    "Dikey cetvelleri belirli sayıda tek aralıklı karakterden sonra işleyin. Birden çok cetvel için birden çok değer kullanın. Dizi boşsa cetvel çizilmez.",
    "Dikey cetvelleri belirli sayıda tek aralıklı karakterden sonra işle. Birden çok cetvel için birden çok değer kullan. Dizi boşsa cetvel çizilmez.",
  ],
  [
    "Uzun mesafe satır içi öneri önizlemesinde hedef satırın üstünde ve altında çevreleyen bağlamın kaç satırının gösterileceğini denetler. Yalnızca hedef satırı göstermek için 0 olarak ayarlayın.",
    "Uzun mesafe satır içi öneri önizlemesinde hedef satırın üstünde ve altında çevreleyen bağlamın kaç satırının gösterileceğini denetler. Yalnızca hedef satırı göstermek için 0 olarak ayarla.",
  ],
  [
    "Köşeli ayraç çifti renklendirmesinin etkinleştirilip etkinleştirilmeyeceğini denetler. Köşeli ayraç vurgu renklerini geçersiz kılmak için{0} kullanın.",
    "Köşeli ayraç çifti renklendirmesinin etkinleştirilip etkinleştirilmeyeceğini denetler. Köşeli ayraç vurgu renklerini geçersiz kılmak için{0} kullan.",
  ],
  [
    "Tamamlamalar kabul edilirken sözcüklerin üzerine yazılıp yazılmadığını denetler. Bunun bu özelliği kullanmayı kabul eden uzantılara bağlı olduğunu unutmayın.",
    "Tamamlamalar kabul edilirken sözcüklerin üzerine yazılıp yazılmadığını denetler. Bunun bu özelliği kullanmayı kabul eden uzantılara bağlı olduğunu unutma.",
  ],
  [
    "IntelliSense'i otomatik olarak tetiklerken her zaman bir öneri seçin.",
    "IntelliSense'i otomatik olarak tetiklerken her zaman bir öneri seç.",
  ],
  [
    "Bir öneriyi yalnızca IntelliSense'i bir tetikleyici karakterden tetiklerken seçin.",
    "Bir öneriyi yalnızca IntelliSense'i bir tetikleyici karakterden tetiklerken seç.",
  ],
  [
    "Yalnızca siz yazdıkça IntelliSense'i tetiklerken bir öneri seçin.",
    "Yalnızca sen yazdıkça IntelliSense'i tetiklerken bir öneri seç.",
  ],
  [
    "Pencere öğesi gösterildiğinde önerinin seçili olup olmadığını denetler. Bunun yalnızca otomatik olarak tetiklenen öneriler ({0} ve {1}) için geçerli olduğunu ve bir önerinin, açıkça çağrıldığında (ör. `Ctrl+Boşluk Çubuğu` ile) her zaman seçildiğini unutmayın.",
    "Pencere öğesi gösterildiğinde önerinin seçili olup olmadığını denetler. Bunun yalnızca otomatik olarak tetiklenen öneriler ({0} ve {1}) için geçerli olduğunu ve bir önerinin, açıkça çağrıldığında (ör. `Ctrl+Boşluk Çubuğu` ile) her zaman seçildiğini unutma.",
  ],
  [
    "Bu ayar kullanım dışı. Bunun yerine lütfen 'editor.suggest.showKeywords' veya 'editor.suggest.showSnippets' gibi ayrı ayarları kullanın.",
    "Bu ayar kullanım dışı. Bunun yerine 'editor.suggest.showKeywords' veya 'editor.suggest.showSnippets' gibi ayrı ayarları kullan.",
  ],
  [
    "Sözcükle ilgili gezintiler veya işlemler yapılırken sözcükleri segmentlere ayırma için kullanılacak yerel ayarlar. Tanımak istediğiniz kelimenin BCP 47 dil etiketini belirtin (örn. ja, zh-CN, zh-Hant-TW, vb.).",
    "Sözcükle ilgili gezintiler veya işlemler yapılırken sözcükleri segmentlere ayırma için kullanılacak yerel ayarlar. Tanımak istediğin kelimenin BCP 47 dil etiketini belirt (örn. ja, zh-CN, zh-Hant-TW, vb.).",
  ],
  [
    "`Shift` tuşunu basılı tutarak (dosyayı bir düzenleyicide açmak yerine) dosyayı bir metin düzenleyiciye sürükleyip bırakıp bırakamayacağınızı kontrol eder.",
    "`Shift` tuşunu basılı tutarak (dosyayı bir düzenleyicide açmak yerine) dosyayı bir metin düzenleyiciye sürükleyip bırakıp bırakamayacağını kontrol eder.",
  ],
  [
    "Dosyaları düzenleyiciye bırakırken bir pencere öğesinin gösterilip gösterilmeyeceğini denetler. Bu pencere öğesi, dosyanın nasıl bırakılacağını denetlemenizi sağlar.",
    "Dosyaları düzenleyiciye bırakırken bir pencere öğesinin gösterilip gösterilmeyeceğini denetler. Bu pencere öğesi, dosyanın nasıl bırakılacağını denetlemeni sağlar.",
  ],
  [
    "İçeriği farklı yöntemlerle yapıştırıp yapıştıramayacağınızı denetler.",
    "İçeriği farklı yöntemlerle yapıştırıp yapıştıramayacağını denetler.",
  ],
  [
    "İçerik düzenleyiciye yapıştırıldığında bir pencere öğesinin gösterilip gösterilmeyeceğini denetler. Bu pencere öğesi, dosyanın nasıl yapıştırılacağını denetlemenizi sağlar.",
    "İçerik düzenleyiciye yapıştırıldığında bir pencere öğesinin gösterilip gösterilmeyeceğini denetler. Bu pencere öğesi, dosyanın nasıl yapıştırılacağını denetlemeni sağlar.",
  ],
  [
    "Bir öneriyi yalnızca metin değişikliği yaptığında `Enter` ile kabul edin.",
    "Bir öneriyi yalnızca metin değişikliği yaptığında `Enter` ile kabul et.",
  ],
  [
    "Satır içi önerilerin ekran okuyucu tarafından duyurulup duyurulmayacağını denetleyin.",
    "Satır içi önerilerin ekran okuyucu tarafından duyurulup duyurulmayacağını denetle.",
  ],
  [
    "Bitişik kapatma tırnak işaretlerini veya köşeli ayraçlarını yalnızca bunlar otomatik olarak eklendiyse kaldırın.",
    "Bitişik kapatma tırnak işaretlerini veya köşeli ayraçlarını yalnızca bunlar otomatik olarak eklendiyse kaldır.",
  ],
  [
    "Girintileme için boşluklar kullanılırken sekme karakterlerinin seçim davranışına öykünün. Seçim, sekme duraklarına göre uygulanır.",
    "Girintileme için boşluklar kullanılırken sekme karakterlerinin seçim davranışına öykün. Seçim, sekme duraklarına göre uygulanır.",
  ],
  [
    "Normal DOM tabanlı işleme kullanın.",
    "Normal DOM tabanlı işleme kullan.",
  ],
  [
    "GPU hızlandırmayı kullanın.",
    "GPU hızlandırmayı kullan.",
  ],
  [
    "SVG'lerle yeni bir işleme yöntemi kullanın.",
    "SVG'lerle yeni bir işleme yöntemi kullan.",
  ],
  [
    "Yazı tipi karakterlerini içeren yeni işleme yöntemini kullanın.",
    "Yazı tipi karakterlerini içeren yeni işleme yöntemini kullan.",
  ],
  [
    "Kararlı işleme yöntemini kullanın.",
    "Kararlı işleme yöntemini kullan.",
  ],
  [
    "`Ctrl` tuşuna basarken fare tekerleği kullanıldığında düzenleyicinin yazı tipini yakınlaştırın.",
    "`Ctrl` tuşuna basarken fare tekerleği kullanıldığında düzenleyicinin yazı tipini yakınlaştır.",
  ],
  [
    "Örtüşen birden çok imleci birleştirin.",
    "Örtüşen birden çok imleci birleştir.",
  ],
  [
    "Kullanım dışı, bunun yerine `#editor.linkedEditing#` kullanın.",
    "Kullanım dışı, bunun yerine `#editor.linkedEditing#` kullan.",
  ],
  [
    "Dosya yeni satır ile sona erdiğinde son satır numarasını işleyin.",
    "Dosya yeni satır ile sona erdiğinde son satır numarasını işle.",
  ],
  [
    "Sözcükler arasındaki tek boşluklar dışında boşluk karakterlerini işleyin.",
    "Sözcükler arasındaki tek boşluklar dışında boşluk karakterlerini işle.",
  ],
  [
    "Boşluk karakterlerini yalnızca seçili metinde işleyin.",
    "Boşluk karakterlerini yalnızca seçili metinde işle.",
  ],
  [
    "Yalnızca sondaki boşluk karakterlerini işleyin.",
    "Yalnızca sondaki boşluk karakterlerini işle.",
  ],
  [
    "Aynı anda hem dikey hem de yatay kaydırma sırasında yalnızca hakim olan eksen boyunca kaydırın. Bir dokunmatik yüzey üzerinde dikey kaydırma sırasında yatay dışa kaymayı engeller.",
    "Aynı anda hem dikey hem de yatay kaydırma sırasında yalnızca hakim olan eksen boyunca kaydır. Bir dokunmatik yüzey üzerinde dikey kaydırma sırasında yatay dışa kaymayı engeller.",
  ],
  [
    "Varsayılan satır sonu kuralını kullanın.",
    "Varsayılan satır sonu kuralını kullan.",
  ],
  [
    "'editorIndentGuide.background' kullanım dışı. Bunun yerine 'editorIndentGuide.background1' kullanın.",
    "'editorIndentGuide.background' kullanım dışı. Bunun yerine 'editorIndentGuide.background1' kullan.",
  ],
  [
    "'editorIndentGuide.activeBackground' kullanım dışı. Bunun yerine 'editorIndentGuide.activeBackground1' kullanın.",
    "'editorIndentGuide.activeBackground' kullanım dışı. Bunun yerine 'editorIndentGuide.activeBackground1' kullan.",
  ],
  [
    "Kimlik kullanım dışı. Bunun yerine 'editorLineNumber.activeForeground' kullanın.",
    "Kimlik kullanım dışı. Bunun yerine 'editorLineNumber.activeForeground' kullan.",
  ],
  [
    "Düzenleyicideki gereksiz (kullanılmayan) kaynak kodun opaklığı. Örneğin \"#000000c0\", kodu %75 opaklık ile işler. Yüksek karşıtlıklı temalar için, gereksiz kodu soldurmak yerine altı çizili hale getirmek için 'editorUnnecessaryCode.Border' tema rengini kullanın.",
    "Düzenleyicideki gereksiz (kullanılmayan) kaynak kodun opaklığı. Örneğin \"#000000c0\", kodu %75 opaklık ile işler. Yüksek karşıtlıklı temalar için, gereksiz kodu soldurmak yerine altı çizili hale getirmek için 'editorUnnecessaryCode.Border' tema rengini kullan.",
  ],
  [
    "Kod Eylemi menüsünde grup başlıklarının gösterilmesini etkinleştirin/devre dışı bırakın.",
    "Kod Eylemi menüsünde grup başlıklarının gösterilmesini etkinleştir/devre dışı bırak.",
  ],
  [
    "Yeniden yazın",
    "Yeniden yaz",
  ],
  [
    "Komut seçin",
    "Komut seç",
  ],
  [
    "Renk seçeneklerini değiştirmek için tıklayın (rgb/hsl/hex)",
    "Renk seçeneklerini değiştirmek için tıkla (rgb/hsl/hex)",
  ],
  [
    "Tek başına renk seçiciyi gizleyin.",
    "Tek başına renk seçiciyi gizle.",
  ],
  [
    "Odaklanmış tek başına renk seçiciyle hex/rgb/hsl renkleri ekleyin.",
    "Odaklanmış tek başına renk seçiciyle hex/rgb/hsl renkleri ekle.",
  ],
  [
    "Fareyle Üzerine Gelin",
    "Fareyle Üzerine Gel",
  ],
  [
    "Uygulamayı deneyeceğiniz yapıştırma düzenlemesinin türü.\r\nBu tür için birden fazla düzenleme varsa düzenleyici bir seçici gösterir. Bu türde düzenleme yoksa düzenleyici bir hata iletisi göstermelidir.",
    "Uygulamayı deneyeceğin yapıştırma düzenlemesinin türü.\r\nBu tür için birden fazla düzenleme varsa düzenleyici bir seçici gösterir. Bu türde düzenleme yoksa düzenleyici bir hata iletisi göstermelidir.",
  ],
  [
    "Uygulama için yapıştırma düzenlemesi '{0}'. İptal etmek için tıklayın",
    "Uygulama için yapıştırma düzenlemesi '{0}'. İptal etmek için tıkla",
  ],
  [
    "Yapıştırma işleyicileri çalıştırılıyor. İptal etmek ve temel yapıştırma uygulamak için tıklayın",
    "Yapıştırma işleyicileri çalıştırılıyor. İptal etmek ve temel yapıştırma uygulamak için tıkla",
  ],
  [
    "Bırakma işleyicileri çalıştırılıyor. İptal etmek için tıklayın",
    "Bırakma işleyicileri çalıştırılıyor. İptal etmek için tıkla",
  ],
  [
    "Eşleşme yok. Başka bir şey aramayı deneyin.",
    "Eşleşme yok. Başka bir şey aramayı dene.",
  ],
  [
    "Belirli bir eşleşmeye gitmek için bir sayı yazın (1 ile {0}arasında)",
    "Belirli bir eşleşmeye gitmek için bir sayı yaz (1 ile {0}arasında)",
  ],
  [
    "Lütfen 1 ile {0} arasında bir sayı girin",
    "1 ile {0} arasında bir sayı gir",
  ],
  [
    "Erişilebilirlik yardımı için {0} tuşuna basın",
    "Erişilebilirlik yardımı için {0} tuşuna bas",
  ],
  [
    "Aralığı genişletmek için tıklayın.",
    "Aralığı genişletmek için tıkla.",
  ],
  [
    "Aralığı daraltmak için tıklayın.",
    "Aralığı daraltmak için tıkla.",
  ],
  [
    "{0} tanımı görüntülemek için tıklayın.",
    "{0} tanımı görüntülemek için tıkla.",
  ],
  [
    "Geçerli imleç konumundaki bir simgeye ilişkin belgeleri, referansları ve diğer içerikleri gösteren düzenleyici vurgulamayı gösterin veya düzenleyici vurgulamaya odaklanın.",
    "Geçerli imleç konumundaki bir simgeye ilişkin belgeleri, referansları ve diğer içerikleri gösteren düzenleyici vurgulamayı göster veya düzenleyici vurgulamaya odaklan.",
  ],
  [
    "Düzenleyicide tanımın önizleme vurgulamasını gösterin.",
    "Düzenleyicide tanımın önizleme vurgulamasını göster.",
  ],
  [
    "Düzenleyici vurgulamayı yukarı kaydırın.",
    "Düzenleyici vurgulamayı yukarı kaydır.",
  ],
  [
    "Düzenleyici vurgulamayı aşağı kaydırın.",
    "Düzenleyici vurgulamayı aşağı kaydır.",
  ],
  [
    "Düzenleyici vurgulamayı sola kaydırın.",
    "Düzenleyici vurgulamayı sola kaydır.",
  ],
  [
    "Düzenleyici vurgulamayı sağa kaydırın.",
    "Düzenleyici vurgulamayı sağa kaydır.",
  ],
  [
    "Düzenleyici vurgulamayı sayfada yukarı kaydırın.",
    "Düzenleyici vurgulamayı sayfada yukarı kaydır.",
  ],
  [
    "Düzenleyici vurgulamayı sayfada aşağı kaydırın.",
    "Düzenleyici vurgulamayı sayfada aşağı kaydır.",
  ],
  [
    "Düzenleyici vurgulamanın en üstüne gidin.",
    "Düzenleyici vurgulamanın en üstüne git.",
  ],
  [
    "Düzenleyici vurgulamanın altına gidin.",
    "Düzenleyici vurgulamanın altına git.",
  ],
  [
    "Sekme girintisini boşluklara dönüştürün.",
    "Sekme girintisini boşluklara dönüştür.",
  ],
  [
    "Boşluk girintisini sekmelere dönüştürün.",
    "Boşluk girintisini sekmelere dönüştür.",
  ],
  [
    "Sekmelerle girinti kullanın.",
    "Sekmelerle girinti kullan.",
  ],
  [
    "Boşluklarla girinti kullanın.",
    "Boşluklarla girinti kullan.",
  ],
  [
    "Sekmenin alan boyutu eşdeğerini değiştirin.",
    "Sekmenin alan boyutu eşdeğerini değiştir.",
  ],
  [
    "İçerikten girintiyi algılayın.",
    "İçerikten girintiyi algıla.",
  ],
  [
    "Düzenleyicinin satırlarını yeniden girintileyin.",
    "Düzenleyicinin satırlarını yeniden girintile.",
  ],
  [
    "Düzenleyicinin seçili satırlarını yeniden girintileyin.",
    "Düzenleyicinin seçili satırlarını yeniden girintile.",
  ],
  [
    "Eklemek için çift tıklayın",
    "Eklemek için çift tıkla",
  ],
  [
    "Tanım'a ({0}) gidin, daha fazlası için sağ tıklayın",
    "Tanım'a ({0}) git, daha fazlası için sağ tıkla",
  ],
  [
    "İmlecin hayalet metinde olup olmadığını kontrol edin",
    "İmlecin hayalet metinde olup olmadığını kontrol et",
  ],
  [
    "Bunu erişilebilir görünümde inceleyin ({0})",
    "Bunu erişilebilir görünümde incele ({0})",
  ],
  [
    "Satırları ters çevirin",
    "Satırları ters çevir",
  ],
  [
    "{0} komutunu yürütün",
    "{0} komutunu yürüt",
  ],
  [
    "Satıra gidin. Bir satır numarası yazın ve isterseniz ardından iki nokta üst üste ve sütun numarası ekleyebilirsiniz.",
    "Satıra git. Bir satır numarası yaz ve istersen ardından iki nokta üst üste ve sütun numarası ekleyebilirsin.",
  ],
  [
    "{0}. satır {1}. sütuna git. Gezinmek için Enter tuşuna basın.",
    "{0}. satır {1}. sütuna git. Gezinmek için Enter tuşuna bas.",
  ],
  [
    "Gitmek istediğiniz karakter konumunu yazın (0 ila {0} arası).",
    "Gitmek istediğin karakter konumunu yaz (0 ila {0} arası).",
  ],
  [
    "Gitmek istediğiniz karakter konumunu yazın (1 ila {0} arası).",
    "Gitmek istediğin karakter konumunu yaz (1 ila {0} arası).",
  ],
  [
    "{1} sütunundaki {0} satırına gitmek için ‘Enter’ tuşuna basın.",
    "{1} sütunundaki {0} satırına gitmek için ‘Enter’ tuşuna bas.",
  ],
  [
    "Gitmek istediğiniz satır numarasını yazın (1 ila {0} arası).",
    "Gitmek istediğin satır numarasını yaz (1 ila {0} arası).",
  ],
  [
    "{0}. satıra gitmek için 'Enter' tuşuna basın veya sütun numarası eklemek için iki nokta üst üste işaretini girin.",
    "{0}. satıra gitmek için 'Enter' tuşuna bas veya sütun numarası eklemek için iki nokta üst üste işaretini gir.",
  ],
  [
    "{0} satırına gitmek için ‘Enter’ tuşuna basın veya bir sütun numarası girin (1 ila {1} arası).",
    "{0} satırına gitmek için ‘Enter’ tuşuna bas veya bir sütun numarası gir (1 ila {1} arası).",
  ],
  [
    "Bir sembole gitmek için, önce sembol bilgileriyle bir metin düzenleyicisi açın.",
    "Bir sembole gitmek için, önce sembol bilgileriyle bir metin düzenleyicisi aç.",
  ],
  [
    "Yeniden adlandırmak için {0}, Önizlemek için {1} tuşlarına basın",
    "Yeniden adlandırmak için {0}, Önizlemek için {1} tuşlarına bas",
  ],
  [
    "Girişi yeniden adlandırın. Yeni adı yazın ve işlemek için Enter tuşuna basın.",
    "Girişi yeniden adlandır. Yeni adı yaz ve işlemek için Enter tuşuna bas.",
  ],
  [
    "Görünüm penceresinin üst kısmında iç içe geçmiş kapsamları gösteren düzenleyici yapışkan kaydırmayı değiştirin/etkinleştirin",
    "Görünüm penceresinin üst kısmında iç içe geçmiş kapsamları gösteren düzenleyici yapışkan kaydırmayı değiştir/etkinleştir",
  ],
  [
    "Sonraki düzenleyici yapışkan kaydırma çizgisini seçin",
    "Sonraki düzenleyici yapışkan kaydırma çizgisini seç",
  ],
  [
    "Önceki yapışkan kaydırma çizgisini seçin",
    "Önceki yapışkan kaydırma çizgisini seç",
  ],
  [
    "Odaklanmış yapışkan kaydırma çizgisine gidin",
    "Odaklanmış yapışkan kaydırma çizgisine git",
  ],
  [
    "Seçebileceğiniz birden fazla öneri olup olmadığını belirtir",
    "Seçebileceğin birden fazla öneri olup olmadığını belirtir",
  ],
  [
    "Daha Fazla Bilgi Edinin",
    "Daha Fazla Bilgi Edin",
  ],
  [
    "Bir sözcüğün sonunda true olan bir bağlam anahtarı. Bunun yalnızca sekme tamamlamaları etkinleştirildiğinde tanımlandığında tanımlandığından emin olun",
    "Bir sözcüğün sonunda true olan bir bağlam anahtarı. Bunun yalnızca sekme tamamlamaları etkinleştirildiğinde tanımlandığında tanımlandığından emin ol",
  ],
  [
    "Ayarları yapın",
    "Ayarları yap",
  ],
  [
    "{0}, seçeneklere erişmek için sağ oku kullanın",
    "{0}, seçeneklere erişmek için sağ oku kullan",
  ],
  [
    "Önceki eylemi seçin",
    "Önceki eylemi seç",
  ],
  [
    "{0} için geçersiz kılınacak ayarları yapılandırın.",
    "{0} için geçersiz kılınacak ayarları yapılandır.",
  ],
  [
    "Bir dil için geçersiz kılınacak düzenleyici ayarlarını yapılandırın.",
    "Bir dil için geçersiz kılınacak düzenleyici ayarlarını yapılandır.",
  ],
  [
    "'{0}' kaydedilemiyor. Bu, dile özgü düzenleyici ayarlarını açıklayan '\\\\[.* \\\\]$' özellik deseniyle eşleşiyor. 'configurationDefaults' katkısını kullanın.",
    "'{0}' kaydedilemiyor. Bu, dile özgü düzenleyici ayarlarını açıklayan '\\\\[.* \\\\]$' özellik deseniyle eşleşiyor. 'configurationDefaults' katkısını kullan.",
  ],
  [
    "'{0}' kaydedilemiyor. İlişkili ilke {1}, zaten {2} ile kaydedilmiş. Aynı ilkeye başka bir ayar eklemek için 'policyReference' kullanın.",
    "'{0}' kaydedilemiyor. İlişkili ilke {1}, zaten {2} ile kaydedilmiş. Aynı ilkeye başka bir ayar eklemek için 'policyReference' kullan.",
  ],
  [
    "İfade yazmayı mı unuttunuz? Sırasıyla false veya true olarak değerlendirmek için 'false' veya 'true' da koyabilirsiniz.",
    "İfade yazmayı mı unuttun? Sırasıyla false veya true olarak değerlendirmek için 'false' veya 'true' da koyabilirsin.",
  ],
  [
    "Belirteçten önce && veya || koymayı mı unuttunuz?",
    "Belirteçten önce && veya || koymayı mı unuttun?",
  ],
  [
    "Bağlam anahtarı koymayı mı unuttunuz?",
    "Bağlam anahtarı koymayı mı unuttun?",
  ],
  [
    "{0} öğesini mi demek istediniz?",
    "{0} öğesini mi demek istedin?",
  ],
  [
    "{0} veya {1} öğesini mi demek istediniz?",
    "{0} veya {1} öğesini mi demek istedin?",
  ],
  [
    "{0}, {1} ve {2} öğesini mi demek istediniz?",
    "{0}, {1} ve {2} öğesini mi demek istedin?",
  ],
  [
    "Tırnak işaretini açmayı veya kapatmayı mı unuttunuz?",
    "Tırnak işaretini açmayı veya kapatmayı mı unuttun?",
  ],
  [
    "'/' (eğik çizgi) karakterinden çıkmayı mı unuttunuz? Çıkmak için önce iki ters eğik çizgi girin. Örneğin, '\\\\/'.",
    "'/' (eğik çizgi) karakterinden çıkmayı mı unuttun? Çıkmak için önce iki ters eğik çizgi gir. Örneğin, '\\\\/'.",
  ],
  [
    "Fareyle üzerine gelmek için {0} tuşunu basılı tutun",
    "Fareyle üzerine gelmek için {0} tuşunu basılı tut",
  ],
  [
    "Ağaç ve listelerdeki öğelerin fare kullanılarak (destekleniyorsa) nasıl açılacağını denetler. Uygulanamıyorsa, bazı ağaçların ve listelerin bu ayarı yoksaymayı seçebileceğine dikkat edin.",
    "Ağaç ve listelerdeki öğelerin fare kullanılarak (destekleniyorsa) nasıl açılacağını denetler. Uygulanamıyorsa, bazı ağaçların ve listelerin bu ayarı yoksaymayı seçebileceğine dikkat et.",
  ],
  [
    "Lütfen bunun yerine 'workbench.list.defaultFindMode' ve 'workbench.list.typeNavigationMode' kullanın.",
    "Bunun yerine 'workbench.list.defaultFindMode' ve 'workbench.list.typeNavigationMode' kullan.",
  ],
  [
    "Arama yaparken benzer öğe eşleştirme kullanın.",
    "Arama yaparken benzer öğe eşleştirme kullan.",
  ],
  [
    "Arama yaparken bitişik eşleştirme kullanın.",
    "Arama yaparken bitişik eşleştirme kullan.",
  ],
  [
    "Klasör adlarına tıklandığında ağaç klasörlerinin nasıl genişletileceğini denetler. Uygulanamıyorsa, bazı ağaçların ve listelerin bu ayarı yoksaymayı seçebileceğine dikkat edin.",
    "Klasör adlarına tıklandığında ağaç klasörlerinin nasıl genişletileceğini denetler. Uygulanamıyorsa, bazı ağaçların ve listelerin bu ayarı yoksaymayı seçebileceğine dikkat et.",
  ],
  [
    "Girişinizi onaylamak için 'Enter' tuşuna, iptal etmek için 'Escape' tuşuna basın",
    "Girişini onaylamak için 'Enter' tuşuna, iptal etmek için 'Escape' tuşuna bas",
  ],
  [
    "Sonuçları daraltmak için yazın.",
    "Sonuçları daraltmak için yaz.",
  ],
  [
    "{0} (Onaylamak için 'Enter' tuşuna, iptal etmek için 'Escape' tuşuna basın)",
    "{0} (Onaylamak için 'Enter' tuşuna, iptal etmek için 'Escape' tuşuna bas)",
  ],
  [
    "Her türlü hızlı giriş bağlamında kullanılır. Bu komut için bir tuş bağlamasını değiştirseniz, bu komutun diğer tüm tuş bağlamalarını (değiştirici varyantlar) da değiştirmelisiniz.",
    "Her türlü hızlı giriş bağlamında kullanılır. Bu komut için bir tuş bağlamasını değiştirirsen, bu komutun diğer tüm tuş bağlamalarını (değiştirici varyantlar) da değiştirmelisin.",
  ],
  [
    "Hızlı seçim bağlamındayken kullanılır. Bu komut için bir tuş bağlamasını değiştirseniz, bu komutun diğer tüm tuş bağlamalarını (değiştirici varyantlar) da değiştirmelisiniz.",
    "Hızlı seçim bağlamındayken kullanılır. Bu komut için bir tuş bağlamasını değiştirirsen, bu komutun diğer tüm tuş bağlamalarını (değiştirici varyantlar) da değiştirmelisin.",
  ],
  [
    "Bazı hızlı giriş bağlamlarında kullanılır. Bu komut için bir tuş bağlamasını değiştirseniz, bu komutun diğer tüm tuş bağlamalarını (değiştirici varyantlar) da değiştirmelisiniz.",
    "Bazı hızlı giriş bağlamlarında kullanılır. Bu komut için bir tuş bağlamasını değiştirirsen, bu komutun diğer tüm tuş bağlamalarını (değiştirici varyantlar) da değiştirmelisin.",
  ],
  [
    "'{0}' komutunu yürütmek için tıklayın",
    "'{0}' komutunu yürütmek için tıkla",
  ],
  [
    "Workbench'teki metin seçimlerinin arka plan rengi (örneğin, giriş alanları veya metin alanları için). Bunun düzenleyici içindeki seçimler için geçerli olmadığını unutmayın.",
    "Workbench'teki metin seçimlerinin arka plan rengi (örneğin, giriş alanları veya metin alanları için). Bunun düzenleyici içindeki seçimler için geçerli olmadığını unutma.",
  ],
  [
    "Lütfen bunun yerine quickInputList.focusBackground kullanın",
    "Bunun yerine quickInputList.focusBackground kullan",
  ],
  [
    "Varsayılan rengi kullanın.",
    "Varsayılan rengi kullan.",
  ],
  [
    "'{0}' işlemini tüm dosyalarda geri almak istiyor musunuz?",
    "'{0}' işlemini tüm dosyalarda geri almak istiyor musun?",
  ],
  [
    "'{0}' öğesini geri almak istiyor musunuz?",
    "'{0}' öğesini geri almak istiyor musun?",
  ],
];

export const editorSenliMetinleri: ReadonlyMap<string, string> = new Map(EDITOR_SENLI_CIFTLER);
