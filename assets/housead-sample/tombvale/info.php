{
  "review_version": 1,
  "ad_visible": 1,
  "lumoad": [
    {
      "imageurl1": "{{server}}/tombvale/img/ad_lanterns.png",
      "iosurl": "https://tombvale.example/apps/lanterns",
      "iosurlschemes": "org.tombvale.lanterns"
    },
    {
      "imageurl1": "{{server}}/tombvale/img/ad_foxfire.png",
      "iosurl": "https://tombvale.example/apps/foxfire",
      "iosurlschemes": "org.tombvale.foxfire"
    }
  ],
  "lumoadbanner": [
    {
      "imageurl": "{{server}}/tombvale/img/banner_teahouse.png",
      "iosurl": "https://tombvale.example/apps/teahouse",
      "iosurlschemes": "org.tombvale.teahouse"
    }
  ],
  "lumoadicon": [
    {
      "imageurl": "{{server}}/tombvale/img/icon_foxfire.png",
      "iosurl": "https://tombvale.example/apps/foxfire",
      "iosurlschemes": "org.tombvale.foxfire"
    }
  ],
  "popup": {
    "urlschemes": "org.tombvale.teahouse",
    "iosurl": "https://tombvale.example/apps/teahouse",
    "text": "新作《云上茶屋》开张啦！\\n和小天狗一起，在云端泡一壶好茶吧。",
    "yes": "去看看",
    "no": "下次吧",
    "version": 1
  }
}
